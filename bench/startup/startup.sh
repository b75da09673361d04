#!/usr/bin/env bash
# Start-up and idle figures of the real editor under Xvfb.
#   bench/startup/startup.sh [--window-manager] [EXE]
#   (default EXE: build/release/src/main/tovrinnotepad)
# Prints: start to first frame (median of 10 runs, the first frame being the one that sets the
# window title), CPU time used while idle for 10 s, resident memory with one empty document.
# With --window-manager, matchbox-window-manager manages the display, as a desktop's would.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
window_manager=false
if [ "${1:-}" = --window-manager ]; then
    window_manager=true
    shift
fi
exe=${1:-$root/build/release/src/main/tovrinnotepad}
source "$root/bench/startup/private_display.sh"
if $window_manager; then
    matchbox-window-manager -use_titlebar yes >/dev/null 2>&1 &
    running=$!
    # The manager owns the display once it has set its check window on the root window.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.01; done
fi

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
