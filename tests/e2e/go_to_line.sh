# Ctrl+G asks for a line with the caret's line proposed and selected: a number typed at once
# replaces it, Enter jumps there, and the text typed next lands at that line's start.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted go_to_line_empty
xdotool type --window "$window" --delay 20 "one"
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 20 "two"
wait_title "*one - Tovrin Notepad"
window_origin "$window"
backdrop=($((win_x + 40)) $((win_y + 300))) # in the editor, dimmed while a question is open
xdotool key --window "$window" ctrl+g
wait_for_pixel go_to_line_dialog "${backdrop[@]}" != "#FFFFFF"
xdotool type --window "$window" --delay 50 "1"
xdotool key --window "$window" Return
wait_for_pixel go_to_line_answered "${backdrop[@]}" = "#FFFFFF"
xdotool type --window "$window" --delay 20 "Z"
wait_title "*Zone - Tovrin Notepad"
echo "ok"
