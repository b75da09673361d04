# A click on a widget that takes no text (the status bar's zoom label) leaves the keyboard with
# the editor: typing, Ctrl+A, Ctrl+C and Ctrl+Z act at once, without a click into the text.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted keys_click_empty
window_origin "$window"
xdotool type --window "$window" --delay 20 "abc"
wait_title "*abc - Tovrin Notepad"
# The zoom label, at the status bar's right end; hovered first, as a user's pointer would be.
xdotool mousemove $((win_x + 940)) $((win_y + 625))
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --window "$window" --delay 20 "Q"
wait_title "*abcQ - Tovrin Notepad"
xdotool key --window "$window" ctrl+a
sleep 0.2
xdotool key --window "$window" ctrl+c
wait_clipboard "abcQ"
xdotool mousemove $((win_x + 940)) $((win_y + 625)) click 1
sleep 0.3
# The typing is one undo step: Ctrl+Z brings back the empty, unmodified text.
xdotool key --window "$window" ctrl+z
wait_title "Untitled - Tovrin Notepad"
echo "ok"
