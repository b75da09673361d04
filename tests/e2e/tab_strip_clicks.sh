# Clicking the tabs of the real window: the title follows the tab clicked; the strip and the
# status bar are drawn where their geometry puts them (light theme, one point per pixel).
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'first\r\n' >"$work/a.txt"
printf 'second file\r\n' >"$work/b.txt"
start_app a.txt b.txt
focus_window "b.txt - Tovrin Notepad"
wait_painted tab_strip_start

# Two tabs are 220 points apart from x = 6; their labels start 12 in, their middle is y = 21.
xdotool mousemove $((win_x + 6 + 60)) $((win_y + 21)) click 1
wait_title "a.txt - Tovrin Notepad"
xdotool mousemove $((win_x + 226 + 60)) $((win_y + 21)) click 1
wait_title "b.txt - Tovrin Notepad"
xdotool mousemove $((win_x + 640)) $((win_y + 300))
# The first tab, current no longer, loses its white fill.
wait_for_pixel tab_strip $((win_x + 100)) $((win_y + 30)) = "#F3F3F3"

pixel() { pixel_at tab_strip $((win_x + $1)) $((win_y + $2)); }
expect_pixel() {
    local seen
    seen=$(pixel "$1" "$2")
    [ "$seen" = "$3" ] || fail "the pixel at $1,$2 of the window is $seen, not $3 ($4)"
}
expect_pixel 3 20 "#F3F3F3" "the strip's panel fill left of the first tab"
expect_pixel 100 30 "#F3F3F3" "the first tab, not current, is not filled"
expect_pixel 300 30 "#FFFFFF" "the current tab is filled white"
expect_pixel 300 7 "#E06C4C" "the current tab's accent line at its top"
expect_pixel 224 20 "#F3F3F3" "the gap between the two tabs"

# The status bar: the bottom panel, its texts from 12 points in.
eval "$(xdotool getwindowgeometry --shell "$window")"
expect_pixel 5 $((HEIGHT - 5)) "#F3F3F3" "the status bar's fill"
[ "$(ink_box tab_strip $((win_x + 12)) $((win_y + HEIGHT - 26)) 300 24)" != none ] ||
    fail "the status bar shows no text"

# Under the pointer the other tab gets the hover fill, 2 points inset at its top and bottom.
xdotool mousemove $((win_x + 100)) $((win_y + 21))
wait_for_pixel tab_strip_hover $((win_x + 100)) $((win_y + 30)) = "#E8E8EA"
[ "$(pixel_at tab_strip_hover $((win_x + 100)) $((win_y + 7)))" = "#F3F3F3" ] ||
    fail "the hover fill reaches the tab's top"

convert "$OUT/tab_strip.png" -crop "${WIDTH}x40+$win_x+$win_y" +repage "$OUT/tab_strip_top.png"
convert "$OUT/tab_strip.png" -crop "${WIDTH}x40+$win_x+$((win_y + HEIGHT - 40))" +repage \
    "$OUT/tab_strip_status.png"

close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
