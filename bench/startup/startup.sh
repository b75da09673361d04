#!/usr/bin/env bash
# Start-up and idle figures of the real editor under Xvfb.
#   bench/startup/startup.sh [EXE]   (default: build/release/src/main/tovrinnotepad)
# Prints: start to first frame (median of 10 runs, the first frame being the one that sets the
# window title), CPU time used while idle for 10 s, resident memory with one empty document.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${1:-$root/build/release/src/main/tovrinnotepad}
source "$root/bench/startup/private_display.sh"

now_ms() { date +%s%3N; }
wait_title() {
    until xdotool search --name '^Untitled - Tovrin Notepad$' >/dev/null 2>&1; do sleep 0.002; done
}

times=()
for _ in $(seq 10); do
    start=$(now_ms)
    "$exe" --new-window >/dev/null 2>&1 &
    pid=$!
    wait_title
    times+=($(($(now_ms) - start)))
    kill $pid
    wait $pid 2>/dev/null || true
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n '5,6p' | awk '{s+=$1} END {print s/2}')
echo "start to first frame: median ${median} ms over 10 runs (${times[*]})"

"$exe" --new-window >/dev/null 2>&1 &
pid=$!
wait_title
sleep 1
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep 10
after=$(cpu)
echo "CPU while idle for 10 s: $(((after - before) * 1000 / ticks)) ms"
echo "resident memory, one empty document: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
kill $pid
wait $pid 2>/dev/null || true
