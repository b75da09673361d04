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
xdotool key --window "$window" ctrl+f
sleep 0.5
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
xdotool key --window "$window" ctrl+h
sleep 0.5
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 50 "a"
sleep 0.3
xdotool key --window "$window" Tab
xdotool type --window "$window" --delay 50 "o"
sleep 0.3
screenshot find_replace_row
# "Replace all", right of the replace field and the "Replace" button on the second row.
xdotool mousemove --window "$window" 345 106 click 1
wait_title "*olpho beto olpho - Tovrin Notepad"
xdotool key --window "$window" Escape
sleep 0.3
xdotool key --window "$window" ctrl+z
wait_title "*alpha beta alpha - Tovrin Notepad"
echo "ok"
