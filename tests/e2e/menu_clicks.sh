# The menu bar of the real window: a menu opened with the mouse and an entry clicked does what
# the entry says (Select all, then Copy, fills the X clipboard; Dark restyles the window), and
# the keyboard opens the bar with a lone Alt, moves with the arrows and clicks with Enter.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'first line\r\n' >"$work/a.txt"
start_app a.txt
window=$(wait_window "a.txt - Tovrin Notepad")
xdotool windowfocus --sync "$window"
window_origin "$window"
wait_painted menu_start

# The bar: "File", "Edit" and "View" from 8 points in, 23 points high under the tab strip.
menu_y=$((win_y + 47))
# Items are 21 points apart and separators 9; the first item's middle is 27 points below
# the bar's.
item_y() { echo $((menu_y + 27 + 21 * $1 + 9 * $2)); } # ROW, SEPARATORS ABOVE IT
xdotool mousemove $((win_x + 63)) "$menu_y" click 1
sleep 0.3
screenshot menu_edit_open
xdotool mousemove $((win_x + 80)) "$(item_y 11 2)" click 1 # "Select all"
sleep 0.3
xdotool mousemove $((win_x + 63)) "$menu_y" click 1
sleep 0.3
xdotool mousemove $((win_x + 80)) "$(item_y 3 1)" click 1 # "Copy"
wait_clipboard "first line"

# "Dark" is the last entry of View: the editor's fill turns dark.
xdotool mousemove $((win_x + 107)) "$menu_y" click 1
sleep 0.3
screenshot menu_view_open
xdotool mousemove $((win_x + 130)) "$(item_y 10 1)" click 1
xdotool mousemove $((win_x + 640)) $((win_y + 400))
wait_for_pixel menu_dark $((win_x + 600)) $((editor_y + 200)) != "#FFFFFF"

# Alt alone opens "File" with the keyboard on its first entry, "New tab"; Down and Up move
# through the entries and Enter clicks the one the keyboard is on.
xdotool key --window "$window" alt
sleep 0.3
screenshot menu_alt_open
xdotool key --window "$window" Down
sleep 0.2
xdotool key --window "$window" Up
sleep 0.2
xdotool key --window "$window" Return
wait_title "Untitled - Tovrin Notepad"
# Alt opens it again, and Escape closes it without closing anything else.
xdotool key --window "$window" alt
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.3
screenshot menu_closed
# Where the menu was, the editor's fill is back.
[ "$(pixel_at menu_closed $((win_x + 150)) "$(item_y 5 0)")" = \
    "$(pixel_at menu_closed $((win_x + 600)) "$(item_y 5 0)")" ] || fail "the menu is still open"
close_and_wait "$window"
