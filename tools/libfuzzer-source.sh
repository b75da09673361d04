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
# A private package list with the machine's own sources turned into source-package entries, so
# the system's apt configuration stays as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >"$apt_dir/parts/debian.sources"
elif [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/parts/debian.list"
else
    echo "no apt sources found on this machine" >&2
    exit 1
fi
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o APT::Sandbox::User="$(id -un)")
apt-get "${apt_options[@]}" update -qq >&2

# Only libFuzzer's folder is taken out of the 130 MB archive, which then goes. The folder is
# used as upstream ships it, which is right only while Debian's patches leave it alone.
work=$cache/work
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "llvm-toolchain-16=$version" >&2)
if tar -xJOf "$work"/llvm-toolchain-16_*.debian.tar.xz --wildcards 'debian/patches/*' |
    grep -q 'compiler-rt/lib/fuzzer/'; then
    echo "llvm-toolchain-16 $version patches libFuzzer: its sources need those patches" >&2
    exit 1
fi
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
