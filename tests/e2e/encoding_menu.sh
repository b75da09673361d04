# Choosing "UTF-16 LE" in the status bar's encoding menu marks a UTF-8 file modified, and Ctrl+S
# then writes it in UTF-16 LE after a byte order mark.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'hello\r\nwörld\r\n' >"$work/a.txt"
start_app a.txt
focus_window "a.txt - Tovrin Notepad"
wait_painted encoding_menu_start
eval "$(xdotool getwindowgeometry --shell "$window")"

# The right side of the status bar starts with the encoding's button.
right_side=($((win_x + WIDTH - 320)) $((win_y + HEIGHT - 28)) 320 26)
ink=$(ink_box encoding_menu_start "${right_side[@]}")
[ "$ink" != none ] || fail "the status bar shows nothing on its right"
read -r _ _ ink_x _ <<<"$(tr -s 'x+' '  ' <<<"$ink")"
xdotool mousemove $((right_side[0] + ink_x + 10)) $((win_y + HEIGHT - 15)) click 1

# The menu lists "UTF-8" (current, so highlighted), "UTF-8 with BOM", "UTF-16 LE", ... in rows
# as tall as the highlight.
highlight=$(wait_colour encoding_menu_open "$win_x" "$win_y" "$WIDTH" "$HEIGHT" "#C4DEFD")
read -r item_x item_y _ item_h <<<"$highlight"
xdotool mousemove $((item_x + 20)) $((item_y + 2 * item_h + item_h / 2)) click 1
wait_title "*a.txt - Tovrin Notepad"

xdotool key --window "$window" ctrl+s
utf16le_with_bom 'hello\r\nwörld\r\n' >"$work/expected"
wait_file "$work/a.txt" "$work/expected"
wait_title "a.txt - Tovrin Notepad"
screenshot encoding_menu_saved
echo "ok"
