#!/usr/bin/env bash
# Process CPU per keystroke of the real editor under Xvfb, where OpenGL is Mesa's software
# rasteriser, against the same window left idle for as long.
#   bench/frames/keystroke_cpu.sh [--keys N] [--runs R] EXE [EXE...]
#   (default: 300 keys, 3 runs, build/release/src/main/tovrinnotepad)
# Each run starts every EXE in turn on a fresh private display, types N letters into an empty
# document with xdotool (--delay 60: a key about every 30 ms, each with frames of its own), prints the
# process's user + system CPU ticks over the typing and over an idle stretch of the same
# length, and their difference per key.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
keys=300
runs=3
while [ $# -gt 0 ]; do
    case $1 in
    --keys) keys=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
    esac
done
exes=("$@")
[ ${#exes[@]} -gt 0 ] || exes=("$root/build/release/src/main/tovrinnotepad")
source "$root/bench/startup/private_display.sh"

ticks_per_s=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
text=$(head -c "$keys" /dev/zero | tr '\0' 'a' | sed 's/a\{40\}/&\n/g' | tr -d '\n' | head -c "$keys")

measure() {
    local exe=$1
    APPDATA="$work/appdata-$RANDOM" "$exe" --new-window >/dev/null 2>&1 &
    local pid=$!
    running=$pid
    local id=""
    until id=$(xdotool search --name '^Untitled - Tovrin Notepad$' 2>/dev/null | head -n 1) &&
        [ -n "$id" ]; do sleep 0.01; done
    xdotool windowfocus --sync "$id"
    sleep 1
    local start before after idle_before idle_after t0 t1
    before=$(cpu_ticks "$pid")
    t0=$(date +%s%N)
    xdotool type --delay 60 "$text"
    t1=$(date +%s%N)
    after=$(cpu_ticks "$pid")
    local typing_ns=$((t1 - t0))
    sleep 1
    idle_before=$(cpu_ticks "$pid")
    sleep "$(awk -v ns="$typing_ns" 'BEGIN {printf "%.3f", ns / 1e9}')"
    idle_after=$(cpu_ticks "$pid")
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill -KILL "$pid" # typed text would make a close ask first
    wait "$pid" 2>/dev/null || true
    running=""
    awk -v typing=$((after - before)) -v idle=$((idle_after - idle_before)) -v keys="$keys" \
        -v hz="$ticks_per_s" -v ns="$typing_ns" -v rss="$rss" -v exe="$exe" 'BEGIN {
        printf "%-60s typing %5d ms over %5.1f s, idle %4d ms; %5.2f ms/key gross, %5.2f net; RSS %d MiB\n",
            exe, typing * 1000 / hz, ns / 1e9, idle * 1000 / hz, typing * 1000 / hz / keys,
            (typing - idle) * 1000 / hz / keys, rss / 1024 }'
}

for run in $(seq "$runs"); do
    echo "run $run"
    for exe in "${exes[@]}"; do measure "$exe"; done
done
