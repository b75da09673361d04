#!/usr/bin/env bash
# The hand-off under Xvfb: from the launch of a second process with a file to that file shown
# in the running window (its title names the file), against a fresh start of the editor with
# a file of its own, in the same run.
#   bench/startup/hand_off.sh [EXE]   (default: build/release/src/main/tovrinnotepad)
# Prints the medians of 10 runs of each, their ratio, and how long the handing process ran.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=$(realpath "${1:-$root/build/release/src/main/tovrinnotepad}")
source "$root/bench/startup/private_display.sh"
cd "$work"

now_ms() { date +%s%3N; }
# wait_for_title WINDOW TITLE
wait_for_title() {
    until [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; do sleep 0.002; done
}
find_window() {
    local id=""
    until id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ]; do
        sleep 0.002
    done
    echo "$id"
}
median() { printf '%s\n' "$@" | sort -n | sed -n '5,6p' | awk '{s+=$1} END {print s/2}'; }

fresh=()
for i in $(seq 10); do
    printf 'fresh\n' >"fresh$i.txt"
    start=$(now_ms)
    "$exe" --new-window "fresh$i.txt" >/dev/null 2>&1 &
    pid=$!
    find_window "fresh$i.txt - Tovrin Notepad" >/dev/null
    fresh+=($(($(now_ms) - start)))
    kill $pid
    wait $pid 2>/dev/null || true
done

"$exe" >/dev/null 2>&1 &
running=$!
window=$(find_window "Untitled - Tovrin Notepad")
until [ -s "$APPDATA/TovrinNotepad/instance.port" ]; do sleep 0.01; done
shown=()
exited=()
for i in $(seq 10); do
    printf 'handed\n' >"handed$i.txt"
    start=$(now_ms)
    "$exe" "handed$i.txt"
    exited+=($(($(now_ms) - start)))
    wait_for_title "$window" "handed$i.txt - Tovrin Notepad"
    shown+=($(($(now_ms) - start)))
done

fresh_median=$(median "${fresh[@]}")
shown_median=$(median "${shown[@]}")
echo "fresh start to its file shown: median ${fresh_median} ms over 10 runs (${fresh[*]})"
echo "hand-off to the file shown in the running window: median ${shown_median} ms (${shown[*]})"
echo "handing process ran: median $(median "${exited[@]}") ms (${exited[*]})"
echo "hand-off / fresh start: $(awk -v a="$shown_median" -v b="$fresh_median" 'BEGIN {printf "%.2f", a / b}')"
