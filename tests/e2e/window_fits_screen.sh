# On a screen lower than the window's 640 points the first window is made as high as the
# screen and no higher, and its top stays on the screen.
source "$(dirname "$0")/harness.sh"
start_xvfb 1024x600
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$HEIGHT" -le 600 ] && break
    sleep 0.1
done
[ "$HEIGHT" -le 600 ] || fail "the window is ${WIDTH}x${HEIGHT} on a 1024x600 screen"
[ "$HEIGHT" -ge 560 ] || fail "the window is only $HEIGHT high: it should use the screen's height"
[ "$WIDTH" = 960 ] || fail "the width that fits is kept: ${WIDTH}"
[ "$Y" -ge 0 ] && [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] ||
    fail "the window at $X,$Y (${WIDTH}x${HEIGHT}) leaves the screen"
screenshot small_screen
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
