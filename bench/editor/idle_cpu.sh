#!/usr/bin/env bash
# CPU time of the real editor while nothing happens, under Xvfb, with the desktop's cursor
# blink settings left at GTK's defaults (an empty settings folder: blink cycle 1200 ms,
# stopping 10 s after the caret last moved).
#   bench/editor/idle_cpu.sh [EXE] [RUNS]   (default: build/release/src/main/tovrinnotepad, 3)
# Each run starts the editor, gives its window the focus, and reads utime + stime of
# /proc/PID/stat over three stretches of 10 s: the first 10 s after the focus (the caret
# blinks), the next 10 s (it stopped blinking), and 10 s after another window took the focus.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${1:-$root/build/release/src/main/tovrinnotepad}
runs=${2:-3}
source "$root/bench/startup/private_display.sh"
mkdir -p "$work/config" "$work/system"
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/system"
ticks=$(getconf CLK_TCK)

for run in $(seq "$runs"); do
    "$exe" --new-window >/dev/null 2>&1 &
    pid=$!
    running=$pid
    window=""
    until window=$(xdotool search --name '^Untitled - Tovrin Notepad$' 2>/dev/null | head -n 1) &&
        [ -n "$window" ]; do sleep 0.01; done
    xdotool windowfocus --sync "$window"
    cpu_ms() { awk -v t="$ticks" '{print ($14 + $15) * 1000 / t}' "/proc/$pid/stat"; }
    a=$(cpu_ms); sleep 10; b=$(cpu_ms); sleep 10; c=$(cpu_ms)
    xmessage -geometry +0+0 "another program" 2>/dev/null &
    other_pid=$!
    other=""
    until other=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n 1) && [ -n "$other" ]; do
        sleep 0.01
    done
    xdotool windowfocus --sync "$other"
    sleep 1
    d=$(cpu_ms); sleep 10; e=$(cpu_ms)
    echo "run $run: blinking $((b - a)) ms, after the blink stopped $((c - b)) ms," \
        "without the focus $((e - d)) ms (CPU per 10 s)"
    kill "$pid" "$other_pid"
    wait "$pid" 2>/dev/null || true
    wait "$other_pid" 2>/dev/null || true
    running=""
done
