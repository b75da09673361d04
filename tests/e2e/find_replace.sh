# Ctrl+F with a typed word selects its first match and shows the count, F3 moves to the next,
# Ctrl+H's replace all changes every match, and Ctrl+Z brings them back in one step.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted find_empty
xdotool type --window "$window" --delay 20 "alpha beta alpha"
wait_title "*alpha beta alpha - Tovrin Notepad"
window_origin "$window"
# The find bar's buttons, right of its field, and the replace row's below them.
find_buttons=($((win_x + 230)) $((win_y + 62)) 400 20)
replace_buttons=($((win_x + 240)) $((win_y + 100)) 60 10)
button="#ACCEF6"
xdotool key --window "$window" ctrl+f
wait_colour find_open "${find_buttons[@]}" "$button" >/dev/null
xdotool type --window "$window" --delay 50 "alpha"
# Both matches are highlighted, the current one (the selection) darker: the first, then
# after F3 the second. The count beside the field is in find_typed.png.
first=($((win_x + 11)) $((win_y + 96)))
second=($((win_x + 110)) $((win_y + 96)))
current="#F09B55"
other="#FCE1B6"
wait_for_pixel find_typed "${first[@]}" = "$current"
[ "$(pixel_at find_typed "${second[@]}")" = "$other" ] || fail "the second match is not highlighted"
xdotool key --window "$window" F3
wait_for_pixel find_next "${second[@]}" = "$current"
[ "$(pixel_at find_next "${first[@]}")" = "$other" ] || fail "the first match is still current"
# Ctrl+H selects the field's text again, though the field has the keyboard already.
# With the replace row shown the text is one row lower, and "a" no longer matches the "p"
# of the first "alpha".
xdotool key --window "$window" ctrl+h
wait_colour replace_open "${replace_buttons[@]}" "$button" >/dev/null
xdotool type --window "$window" --delay 50 "a"
wait_for_pixel find_a $((win_x + 29)) $((win_y + 125)) = "#FFFFFF"
xdotool key --window "$window" Tab
xdotool type --window "$window" --delay 50 "o"
# "Replace all", right of the replace field and the "Replace" button on the second row.
# Hovered first, so the click lands on a button the widgets already know is under the pointer.
xdotool mousemove --window "$window" 345 106
wait_colour replace_all_hovered $((win_x + 320)) $((win_y + 96)) 60 20 "#4296FA" >/dev/null
screenshot find_replace_row
xdotool click 1 mousemove_relative 1 0
wait_title "*olpho beto olpho - Tovrin Notepad"
xdotool key --window "$window" Escape
wait_colour find_closed "${find_buttons[@]}" "$button" gone
xdotool key --window "$window" ctrl+z
wait_title "*alpha beta alpha - Tovrin Notepad"
echo "ok"
