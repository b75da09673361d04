#!/usr/bin/env bash
# How much later the first frame comes when the editor starts with a 1 GiB file (read on a
# worker) than with a tiny one, under Xvfb, in the same run and alternating the two.
#   bench/startup/big_file_first_frame.sh [EXE] [RUNS]
#   (default: build/release/src/main/tovrinnotepad, 10 runs of each)
# The first frame is the first one shown: the moment the middle of the window, black until the
# first buffer swap, takes the panel colour. The 1 GiB file is read once before the runs so
# that every run finds it in the page cache.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${1:-$root/build/release/src/main/tovrinnotepad}
runs=${2:-10}
source "$root/bench/startup/private_display.sh"

printf 'a tiny file\r\n' >"$work/tiny.txt"
source "$root/bench/startup/big_file.sh"
write_big_file "$work/big.txt"
cat "$work/big.txt" >/dev/null

# Starts the command it is given and prints the microseconds until the pixel in the middle of
# the screen is neither the empty screen's nor black, the colour of a window not drawn yet.
cat >"$work/first_frame.py" <<'PY'
import subprocess, sys, time
from x11_screen import Screen
screen = Screen()
centre = lambda: screen.pixels(640, 400, 1, 1)[:3]  # blue, green, red
empty = centre()
start = time.monotonic()
app = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
while centre() in (empty, bytes(3)):
    time.sleep(0.0005)
print(round((time.monotonic() - start) * 1e6))
app.kill()
app.wait()
PY
first_frame() { PYTHONPATH="$root/tests/e2e" python3 "$work/first_frame.py" "$exe" --new-window "$work/$1"; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000}'; }

tiny=()
big=()
for _ in $(seq "$runs"); do
    tiny+=("$(first_frame tiny.txt)")
    big+=("$(first_frame big.txt)")
done
tiny_ms=$(printf '%s\n' "${tiny[@]}" | median)
big_ms=$(printf '%s\n' "${big[@]}" | median)
echo "first frame, tiny file: median ${tiny_ms} ms over $runs runs"
echo "first frame, 1 GiB file: median ${big_ms} ms over $runs runs"
awk -v t="$tiny_ms" -v b="$big_ms" 'BEGIN {printf "1 GiB / tiny: %.2fx (%+.1f ms)\n", b / t, b - t}'
