#!/usr/bin/env bash
# Find and replace against ripgrep and sed on the same 100 MiB file in the same run.
# ripgrep counts every match (--count-matches, the same work as counting the program's matches,
# where plain -c would count matching lines); sed writes its output to /dev/null.
#   bench/find/compare_find.sh [BUILD_DIR] [extra find_bench flags]
# LINES=10226113 makes the file 1 GiB instead of 100 MiB.
set -euo pipefail

build=${1:-build/release}
shift || true
bench="$build/bench/find/find_bench"
runs=5
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
file="$folder/find-bench.txt"

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" write "$file" "${LINES:-1000000}"
echo "file: $(stat -c %s "$file") bytes"
cat "$file" >/dev/null

# The best of $runs wall times of a command, in milliseconds; its output is printed once.
best_ms() {
    local best=""
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >"$folder/out"
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
    done
    echo "$best ms (best of $runs), output: $(head -c 60 "$folder/out")"
}

echo "rg --count-matches -F Tovrin: $(best_ms rg --count-matches -F Tovrin "$file")"
echo "rg --count-matches -i -w tovrin: $(best_ms rg --count-matches -i -w tovrin "$file")"
echo "sed s/Tovrin/Notepad/g to /dev/null: $(best_ms sed 's/Tovrin/Notepad/g' "$file")"
echo "rg --count-matches 'li[n]e\\s+afteq': $(best_ms rg --count-matches 'li[n]e\s+afteq' "$file")"
echo "rg --count-matches -i 'li[n]e\\s+afteq': $(best_ms rg --count-matches -i 'li[n]e\s+afteq' "$file")"

"$bench" "$file" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

echo "rg --count-matches -F Tovrin: $(best_ms rg --count-matches -F Tovrin "$file")"
echo "rg --count-matches -i -w tovrin: $(best_ms rg --count-matches -i -w tovrin "$file")"
echo "sed s/Tovrin/Notepad/g to /dev/null: $(best_ms sed 's/Tovrin/Notepad/g' "$file")"
echo "rg --count-matches 'li[n]e\\s+afteq': $(best_ms rg --count-matches 'li[n]e\s+afteq' "$file")"
echo "rg --count-matches -i 'li[n]e\\s+afteq': $(best_ms rg --count-matches -i 'li[n]e\s+afteq' "$file")"
