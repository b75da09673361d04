# A 1 GiB file opens on a worker: the window shows the loading view with its progress bar,
# and then the file's text in the editor, without any input. Until then the status bar says
# "Opening..." and nothing about the placeholder's text, encoding or line ends. The file is
# handed to a window already on screen and read from the disk, not from the page cache, so that
# the load lasts a few of the loading view's 100 ms repaints.
source "$(dirname "$0")/harness.sh"
start_xvfb
# Windows line ends, as most big text files there have: turning them into LF keeps the
# worker busy for a while after the read.
head -c $((1024 * 1024 * 1024)) <(yes $'a line of a big file\r') >"$work/big.txt"
bar_fill="E6B300" # the light theme's progress bar

# The loading view shows for a moment only, too short for screenshots one by one: the whole
# screen is read in a loop from the start, and the first picture with the bar's fill is kept.
cat >"$work/catch_bar.py" <<'PY'
import sys, time
from x11_screen import Screen
screen = Screen()
fill = bytes.fromhex(sys.argv[1])[::-1]  # blue, green, red, as a pixel holds it
deadline = time.monotonic() + 20
ready = False
while time.monotonic() < deadline:
    pixels = screen.pixels(0, 0, 1280, 800)
    if not ready:
        open(sys.argv[2], "w").close()  # the first picture is taken: hand the file over
        ready = True
    at = pixels.find(fill)
    while at >= 0 and at % 4:
        at = pixels.find(fill, at + 1)
    if at >= 0:
        sys.stdout.buffer.write(pixels)
        sys.exit(0)
    time.sleep(0.002)
sys.stdout.buffer.write(pixels)  # the last picture, for the failure's screenshot
sys.exit(1)
PY
# bar_pixels NAME : how many pixels of the screenshot NAME have the progress bar's fill.
bar_pixels() {
    convert "$OUT/$1.png" -fill black +opaque "#$bar_fill" -fill white -opaque "#$bar_fill" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_app
window=$(wait_window "Untitled - Tovrin Notepad")
window_origin "$window"
wait_painted big_file_empty
PYTHONPATH="$(dirname "$0")" python3 "$work/catch_bar.py" "$bar_fill" "$work/catching" \
    >"$work/loading.bgra" &
catcher=$!
for _ in $(seq 200); do
    [ -e "$work/catching" ] && break
    sleep 0.05
done
[ -e "$work/catching" ] || fail "the screen reader did not start"
python3 -c 'import os, sys; os.posix_fadvise(os.open(sys.argv[1], os.O_RDONLY), 0, 0, os.POSIX_FADV_DONTNEED)' \
    "$work/big.txt"
(cd "$work" && timeout 10 "$EXE" big.txt) >"$work/hand_off.out" 2>&1 || fail "the hand-off failed"
caught=0
wait "$catcher" || caught=$?
convert -size 1280x800 -depth 8 bgra:"$work/loading.bgra" -alpha off "$OUT/big_file_loading.png"
[ "$caught" = 0 ] || fail "no progress bar while the file loads (last seen: big_file_loading.png)"
wait_title "big.txt - Tovrin Notepad"
text_area=("$win_x" $((win_y + 100)) 400 80) # below the tab strip, empty while loading
# The status bar past "Opening..." and short of the zoom label.
status_middle=($((win_x + 100)) $((win_y + 614)) 800 24)
[ "$(ink_box big_file_loading "${status_middle[@]}")" = none ] ||
    fail "the status bar describes the placeholder while the file loads"

for _ in $(seq 100); do
    screenshot big_file_loaded
    [ "$(bar_pixels big_file_loaded)" = 0 ] && [ "$(ink_box big_file_loaded "${text_area[@]}")" != none ] && break
    sleep 0.1
done
[ "$(bar_pixels big_file_loaded)" = 0 ] || fail "the progress bar stays after the load"
[ "$(ink_box big_file_loaded "${text_area[@]}")" != none ] || fail "no text after the load"
[ "$(ink_box big_file_loaded "${status_middle[@]}")" != none ] ||
    fail "no counts or encoding in the status bar after the load"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
