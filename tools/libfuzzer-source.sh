#!/usr/bin/env bash
# Prints the folder that holds libFuzzer's sources for the installed clang 16, unpacking them
# first when they are not there yet.
#
# The fuzz build links nothing but libc++, and Debian's prebuilt libFuzzer (libclang-rt-16-dev)
# is built against libstdc++, so fuzz/CMakeLists.txt compiles libFuzzer itself from these
# sources. They come from Debian's llvm-toolchain-16 source package, of the exact version of
# the installed clang-16, and are kept in ${TOVRIN_FUZZ_CACHE:-~/.cache/tovrin-fuzz}.
# Progress goes to stderr; stdout holds only the folder.
set -euo pipefail

cache=${TOVRIN_FUZZ_CACHE:-$HOME/.cache/tovrin-fuzz}
version=$(dpkg-query -W -f='${source:Version}' clang-16)
folder=$cache/libfuzzer-${version#*:}
# Builds side by side (several worktrees, one cache) unpack one at a time.
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9
if [[ -f $folder/FuzzerDriver.cpp ]]; then
    echo "$folder"
    exit 0
fi

echo "== unpacking libFuzzer's sources from llvm-toolchain-16 $version" >&2
apt_dir=$cache/apt
# shellcheck source=tools/debian-sources.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian-sources.sh"
prepare_source_list
update_source_lists

# Only libFuzzer's folder is taken out of the 130 MB release archive, which then goes. Debian's
# patches are not applied, which is right only while none of those in use changes it.
work=$cache/work
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "llvm-toolchain-16=$version" >&2)
tar -xJf "$work"/llvm-toolchain-16_*.debian.tar.xz -C "$work" debian/patches
patches=$work/debian/patches
while read -r patch _; do
    [[ -z $patch || $patch == \#* ]] && continue
    if grep -q '^+++ [^/]*/compiler-rt/lib/fuzzer/Fuzzer' "$patches/$patch"; then
        echo "llvm-toolchain-16 $version: $patch changes libFuzzer, which is built unpatched" >&2
        exit 1
    fi
done <"$patches/series"
archives=("$work"/llvm-toolchain-16_*.orig.tar.xz)
tar -xJf "${archives[0]}" -C "$work" --wildcards '*/compiler-rt/lib/fuzzer/*'
unpacked=("$work"/*/compiler-rt/lib/fuzzer)
if [[ ! -f ${unpacked[0]}/FuzzerDriver.cpp ]]; then
    echo "llvm-toolchain-16 $version holds no libFuzzer sources" >&2
    exit 1
fi
rm -rf "$folder"
mv "${unpacked[0]}" "$folder"
rm -rf "$work"
echo "$folder"
