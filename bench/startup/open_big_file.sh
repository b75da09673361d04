#!/usr/bin/env bash
# Opening a 1 GiB file in the real editor under Xvfb, to the first frame that shows its text,
# beside `wc -l` of the same file and the start-up of an empty window, in the same run.
#   bench/startup/open_big_file.sh [EXE] [RUNS] [lf|crlf]
#   (default: build/release/src/main/tovrinnotepad, 5 runs, LF lines)
# Each run times `wc -l` of the file (which also brings it into the page cache), then the
# editor started with the file: the text is shown once a band of the window below the tab
# strip at the left, empty on the loading view (whose spinner, label and bar sit in the middle),
# holds the ink of characters; the window title does not change when the text arrives, so the screen is
# the signal (looked for once the first frame has set the title, as a new window is black until
# it is drawn). The editor's peak resident memory (VmHWM) is read at that moment and its
# resident memory (VmRSS) once it has settled. Then an empty window is started and timed to
# its first frame (the frame that sets the title "Untitled - Tovrin Notepad"), so that the
# figures can be given net of start-up. Polling adds a few ms to each figure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${1:-$root/build/release/src/main/tovrinnotepad}
runs=${2:-5}
style=${3:-lf}
source "$root/bench/startup/private_display.sh"

source "$root/bench/startup/big_file.sh"
write_big_file "$work/big.txt" "$style"

cat >"$work/open.py" <<'PY'
import subprocess, sys, time
from collections import Counter
from x11_screen import Screen
from proc_status import status_kib

def window_shown(title):
    # The first frame sets the title; before it a new window is black, so pixels left on the
    # screen by an earlier window cannot pass for this one's.
    found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.strip() else None

def text_band(window):
    # At the left of the editor, below the tab strip and the menu bar (whose labels are ink
    # from the first frame on), as tests/e2e/harness.sh places the editor.
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              capture_output=True, text=True).stdout
    place = dict(line.split("=") for line in geometry.split())
    return int(place["X"]) + 8, int(place["Y"]) + 62, 400, 80

def has_text(band):
    # Characters: a few dozen pixels off the band's background, which is not black (the
    # window not drawn yet).
    colours = Counter(band[i:i + 3] for i in range(0, len(band), 4))
    background, count = colours.most_common(1)[0]
    return background != bytes(3) and len(band) // 4 - count >= 40

screen = Screen()
title, args = sys.argv[1], sys.argv[2:]
start = time.monotonic()
app = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
def wait(ready, pause):
    while not ready():
        if app.poll() is not None:
            sys.exit("the editor exited")
        time.sleep(pause)
window = None
def found():
    global window
    window = window_shown(title)
    return window is not None
wait(found, 0.002)
first_frame = (time.monotonic() - start) * 1e3
if title.startswith("Untitled"):
    print(f"{first_frame:.0f}")
else:
    band = text_band(window)
    wait(lambda: has_text(screen.pixels(*band)), 0.002)
    shown = (time.monotonic() - start) * 1e3
    peak = status_kib(app.pid, "VmHWM:")
    # Settled: two readings 0.5 s apart within 1 MiB of each other.
    rss = status_kib(app.pid, "VmRSS:")
    for _ in range(40):
        time.sleep(0.5)
        previous, rss = rss, status_kib(app.pid, "VmRSS:")
        if abs(rss - previous) < 1024:
            break
    print(f"{shown:.0f} {peak / 1024:.0f} {rss / 1024:.0f}")
app.kill()
app.wait()
PY
run() { PYTHONPATH="$root/tests/e2e:$root/bench/startup" python3 "$work/open.py" "$@"; }
wc_ms() {
    local start end
    start=$(date +%s%N)
    wc -l "$work/big.txt" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

file_mib=$(($(stat -c %s "$work/big.txt") / 1048576))
echo "file: $file_mib MiB, $style lines; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-4s %8s %8s %8s %9s %9s %10s %10s\n' run wc_ms empty_ms open_ms x_wc net_x_wc peak_MiB steady_MiB
cat "$work/big.txt" >/dev/null
for r in $(seq "$runs"); do
    wc=$(wc_ms)
    read -r open peak steady < <(run "big.txt - Tovrin Notepad" "$exe" --new-window "$work/big.txt")
    empty=$(run "Untitled - Tovrin Notepad" "$exe" --new-window)
    awk -v r="$r" -v w="$wc" -v e="$empty" -v o="$open" -v p="$peak" -v s="$steady" -v f="$file_mib" \
        'BEGIN {printf "%-4s %8d %8d %8d %8.2fx %8.2fx %5d %.2fx %5d %.2fx\n", r, w, e, o, o / w, (o - e) / w, p, p / f, s, s / f}'
done
