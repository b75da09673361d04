#!/usr/bin/env bash
# Saving a 1 GiB file in the real editor under Xvfb: the time from Ctrl+S to the new file in
# the old one's place, beside `cp` of the same file followed by `sync` in the same run, and the
# window's peak resident memory during the save against its memory just before.
#   bench/startup/save_big_file.sh [EXE] [SAVES] [lf|crlf]
#   (default: build/release/src/main/tovrinnotepad, 4 saves, LF lines)
# The editor opens the file and is left until its resident memory settles (two readings 0.5 s
# apart within 1 MiB). Then, for each save: `sync`, `cp` of the file over an earlier copy and
# `sync` timed; `sync` again; VmHWM is reset to the present (writing 5 to
# /proc/PID/clear_refs) and VmRSS read; Ctrl+S is sent and the file's inode polled every 2 ms,
# since the save renames a new file over it; then VmHWM is read. The first save of the window
# is "cold" (the first in the process), the later ones "warm". Polling adds up to 2 ms.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
exe=${1:-$root/build/release/src/main/tovrinnotepad}
saves=${2:-4}
style=${3:-lf}
source "$root/bench/startup/private_display.sh"

source "$root/bench/startup/big_file.sh"
write_big_file "$work/big.txt" "$style"
cp "$work/big.txt" "$work/copy.txt"

cat >"$work/save.py" <<'PY'
import os, subprocess, sys, time
from proc_status import status_kib

def cp_sync_ms(source, copy):
    subprocess.run(["sync"], check=True)
    start = time.monotonic()
    subprocess.run(f"cp '{source}' '{copy}' && sync", shell=True, check=True)
    return (time.monotonic() - start) * 1e3

exe, path, copy, saves = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
app = subprocess.Popen([exe, "--new-window", path], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
title = os.path.basename(path) + " - Tovrin Notepad"
window = None
while window is None:
    if app.poll() is not None:
        sys.exit("the editor exited")
    found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True)
    if found.returncode == 0 and found.stdout.strip():
        window = found.stdout.split()[0]
    time.sleep(0.05)
rss = status_kib(app.pid, "VmRSS:")
while True:
    time.sleep(0.5)
    previous, rss = rss, status_kib(app.pid, "VmRSS:")
    if rss > os.path.getsize(path) // 1024 and abs(rss - previous) < 1024:
        break
print(f"{'save':<6} {'cp_sync_ms':>10} {'save_ms':>8} {'x_cp_sync':>9} "
      f"{'before_MiB':>10} {'peak_MiB':>8} {'peak_x_before':>13}")
for save in range(1, saves + 1):
    reference = cp_sync_ms(path, copy)
    subprocess.run(["sync"], check=True)
    with open(f"/proc/{app.pid}/clear_refs", "w") as refs:
        refs.write("5")
    before = status_kib(app.pid, "VmRSS:")
    inode = os.stat(path).st_ino
    start = time.monotonic()
    subprocess.run(["xdotool", "key", "--window", window, "ctrl+s"], check=True)
    while os.stat(path).st_ino == inode:
        if time.monotonic() - start > 120:
            sys.exit("the save did not finish")
        time.sleep(0.002)
    elapsed = (time.monotonic() - start) * 1e3
    peak = status_kib(app.pid, "VmHWM:")
    name = "cold" if save == 1 else "warm"
    print(f"{name:<6} {reference:>10.0f} {elapsed:>8.0f} {elapsed / reference:>8.2f}x "
          f"{before / 1024:>10.0f} {peak / 1024:>8.0f} {peak / before:>12.3f}x")
app.kill()
app.wait()
PY
echo "file: $(($(stat -c %s "$work/big.txt") / 1048576)) MiB, $style lines; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
PYTHONPATH="$root/bench/startup" python3 "$work/save.py" "$exe" "$work/big.txt" "$work/copy.txt" "$saves"
