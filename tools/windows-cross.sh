#!/usr/bin/env bash
# Windows x64 build with MinGW-w64 on Debian, tests under Wine.
#
#   tools/windows-cross.sh [build]   third-party libraries (once), then the exe and the tests
#   tools/windows-cross.sh test      build, then ctest of build/windows-cross under Wine
#
# Dear ImGui, SDL2, PCRE2 and FreeType come from Debian's source packages and GoogleTest from
# /usr/src/googletest; each is built statically into ${TOVRIN_CACHE}/<name>-<version>-<recipe>
# and rebuilt only when that folder is missing. <recipe> is a hash of the build function, the
# toolchain file and the compiler's version, so a changed recipe or compiler builds afresh. The
# Wine prefixes live in the cache as well.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export TOVRIN_CACHE=${TOVRIN_CACHE:-$HOME/.cache/tovrin-windows}
jobs=$(nproc)
triple=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
build_dir=$root/build/windows-cross
mode=${1:-build}

say() { printf '== %s\n' "$*" >&2; }

# --- Tools ---------------------------------------------------------------------------------

apt_updated=0
install_missing() {
    local -a wanted=()
    while (($#)); do
        local probe=$1 package=$2
        shift 2
        if ! command -v "$probe" >/dev/null 2>&1 && [[ ! -e $probe ]]; then
            wanted+=("$package")
        fi
    done
    ((${#wanted[@]})) || return 0
    say "installing ${wanted[*]}"
    if ((!apt_updated)); then
        apt-get update -qq >&2
        apt_updated=1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${wanted[@]}" >/dev/null
}

install_build_tools() {
    install_missing \
        $triple-g++-posix g++-mingw-w64-x86-64-posix \
        $triple-gcc-posix gcc-mingw-w64-x86-64-posix \
        cmake cmake ninja ninja-build \
        dpkg-source dpkg-dev \
        /usr/src/googletest/CMakeLists.txt googletest \
        /usr/include/nlohmann/json.hpp nlohmann-json3-dev
}

install_test_tools() {
    install_missing \
        wine wine \
        /usr/lib/wine/wine64 wine64 \
        Xvfb xvfb xdotool xdotool import imagemagick setxkbmap x11-xkb-utils \
        cc gcc /usr/include/X11/Xlib.h libx11-dev
}

# --- Debian source packages ----------------------------------------------------------------

apt_dir=$TOVRIN_CACHE/apt
# shellcheck source=tools/debian-sources.sh
source "$root/tools/debian-sources.sh"

# --- Third-party builds ---------------------------------------------------------------------

cmake_install() {
    local source=$1 prefix=$2 work=$3
    shift 3
    cmake -S "$source" -B "$work/build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/configure.log"
    cmake --build "$work/build" -j "$jobs" >"$work/build.log"
    cmake --install "$work/build" >"$work/install.log"
}

# A short hash of what decides a library's build: its build function, the helper most of
# them use, the toolchain file and the compiler's version.
recipe_hash() {
    {
        declare -f "build_$1" cmake_install
        cat "$toolchain"
        $triple-g++-posix -dumpfullversion
    } | sha256sum | cut -c1-12
}

# Runs "build_<name> SOURCE PREFIX WORK" unless the prefix already exists, and sets
# dep_prefix. The prefix is filled under a temporary name and renamed at the end, so an
# interrupted build is redone on the next run; its work folder starts empty every time.
deps=()
dep_prefix=
ensure_dep() {
    local name=$1 version=$2 origin=$3
    dep_prefix=$TOVRIN_CACHE/$name-$version-$(recipe_hash "$name")
    deps+=("$dep_prefix")
    [[ -d $dep_prefix ]] && return 0
    say "building $name $version"
    local work=$TOVRIN_CACHE/work/$name-$version source=$origin
    rm -rf "$work"
    if [[ $origin == debian ]]; then
        fetch_source "$name" "$version" "$work/src"
        source=$source_tree
    fi
    rm -rf "$dep_prefix.partial"
    mkdir -p "$work"
    "build_$name" "$source" "$dep_prefix.partial" "$work"
    mv "$dep_prefix.partial" "$dep_prefix"
    rm -rf "$work"
}

build_libsdl2() {
    cmake_install "$1" "$2" "$3" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
    cmake_install "$1" "$2" "$3" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_pcre2() {
    cmake_install "$1" "$2" "$3" -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF \
        -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_SUPPORT_JIT=ON \
        -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
}

build_googletest() {
    cmake_install "$1" "$2" "$3" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# shellcheck source=tools/imgui-build.sh
source "$root/tools/imgui-build.sh"

# Two runs at once (two checkouts on one machine) share the cache: one fills it while the
# other waits, then finds the libraries there. (The Wine prefix has a lock of its own, in
# wine-run.sh.)
build_dependencies() {
    mkdir -p "$TOVRIN_CACHE"
    local lock
    exec {lock}>"$TOVRIN_CACHE/dependencies.lock"
    if ! flock -n "$lock"; then
        say "waiting for another run to finish with $TOVRIN_CACHE"
        flock "$lock"
    fi
    build_dependencies_unlocked
    exec {lock}>&-
}

build_dependencies_unlocked() {
    prepare_source_list
    source_version libsdl2
    ensure_dep libsdl2 "$found_version" debian
    sdl_prefix=$dep_prefix
    source_version freetype
    ensure_dep freetype "$found_version" debian
    freetype_prefix=$dep_prefix
    source_version pcre2=10.42-1
    ensure_dep pcre2 "$found_version" debian
    imgui_compile=($triple-g++-posix -I"$sdl_prefix/include/SDL2"
        -I"$freetype_prefix/include/freetype2")
    imgui_archive=$triple-gcc-ar-posix
    source_version imgui
    ensure_dep imgui "$found_version" debian
    local googletest_version
    googletest_version=$(dpkg-query -W -f='${Version}' googletest)
    ensure_dep googletest "$googletest_version" /usr/src/googletest
}

# --- The project -----------------------------------------------------------------------------

# Windows' own DLLs: anything else imported (the MinGW runtime, SDL2.dll, ...) would have to
# ship next to the exe.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|shlwapi|'
system_dlls+='winmm|imm32|version|setupapi|cfgmgr32|msvcrt|ws2_32|bcrypt|opengl32|dwmapi|'
system_dlls+='uxtheme|ntdll|crypt32|secur32|api-ms-win-.*)\.dll$'

check_imports() {
    local exe=$1 dll bad=0
    while read -r dll; do
        if ! grep -Eqi "$system_dlls" <<<"$dll"; then
            echo "$exe imports $dll, which is not part of Windows" >&2
            bad=1
        fi
    done < <($triple-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    return $bad
}

build_project() {
    install_build_tools
    build_dependencies
    local IFS=';'
    local dep_list="${deps[*]}"
    unset IFS
    say "configuring build/windows-cross"
    (cd "$root" && cmake --preset windows-cross -DTOVRIN_WINDOWS_DEPS="$dep_list" >/dev/null)
    say "building"
    (cd "$root" && cmake --build --preset windows-cross -j "$jobs")
    local exe status=0
    while IFS= read -r exe; do
        check_imports "$exe" || status=1
    done < <(find "$build_dir" -name '*.exe' -not -path '*/CMakeFiles/*')
    # The editor must never open a console window.
    exe=$build_dir/src/main/tovrinnotepad.exe
    if [[ -f $exe && $($triple-objdump -p "$exe") != *"(Windows GUI)"* ]]; then
        echo "$exe is not built for the Windows GUI subsystem" >&2
        status=1
    fi
    return $status
}

# --- Wine ----------------------------------------------------------------------------------

init_wine_prefix() {
    # The wrapper creates the prefix on first use; doing it here keeps the first test's
    # time out of the test run.
    bash "$root/tests/wine/wine-run.sh" cmd.exe /c exit 0 >/dev/null 2>&1
}

# The smoke test closes the editor's window through a small Xlib helper. Callers may name
# one in TOVRIN_X11_CLOSE (tools/dev passes its own build's); otherwise it is built here.
x11_close_helper() {
    [[ -n ${TOVRIN_X11_CLOSE:-} ]] && return 0
    local helper=$build_dir/x11_close source=$root/tests/e2e/x11_close.c
    if [[ ! -x $helper || $source -nt $helper ]]; then
        cc -O2 -o "$helper" "$source" -lX11
    fi
    export TOVRIN_X11_CLOSE=$helper
}

case $mode in
build)
    build_project
    ;;
test)
    build_project
    install_test_tools
    x11_close_helper
    init_wine_prefix
    exec ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: $0 [build|test]" >&2
    exit 2
    ;;
esac
