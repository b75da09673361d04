#!/usr/bin/env bash
# Prints the install prefix of the Linux build's Dear ImGui, building it first when it is not
# there yet.
#
# Debian's libimgui has 16-bit characters, so the interface font could not reach characters
# above U+FFFF; this is the same library built from Debian's imgui source package with
# tools/imgui-build.sh, as the Windows build has it, against the system's SDL2 and FreeType.
# It is kept in ${TOVRIN_IMGUI_CACHE:-~/.cache/tovrin-imgui}/imgui-<version>-<recipe>, where
# <recipe> is a hash of the build function, the compiler's version and the SDL2 and FreeType
# package versions. Progress goes to stderr; stdout holds only the folder.
set -euo pipefail

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${TOVRIN_IMGUI_CACHE:-$HOME/.cache/tovrin-imgui}
jobs=$(nproc)
# shellcheck source=tools/imgui-build.sh
source "$tools/imgui-build.sh"
imgui_compile=(g++ $(pkg-config --cflags sdl2 freetype2))
imgui_archive=gcc-ar

# Builds side by side (several worktrees, one cache) build one at a time.
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

apt_dir=$cache/apt
# shellcheck source=tools/debian-sources.sh
source "$tools/debian-sources.sh"
prepare_source_list
source_version imgui

recipe=$({
    declare -f build_imgui
    printf '%s\n' "${imgui_compile[@]}"
    g++ -dumpfullversion
    dpkg-query -W -f='${Version}\n' libsdl2-dev libfreetype-dev
} | sha256sum | cut -c1-12)
prefix=$cache/imgui-$found_version-$recipe
if [[ -f $prefix/lib/libimgui.a ]]; then
    echo "$prefix"
    exit 0
fi

echo "== building Dear ImGui $found_version with 32-bit characters" >&2
work=$cache/work
fetch_source imgui "$found_version" "$work/src"
rm -rf "$prefix.partial"
build_imgui "$source_tree" "$prefix.partial" "$work"
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
rm -rf "$work"
echo "$prefix"
