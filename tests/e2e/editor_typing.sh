# Typing, selecting, copying, pasting and undoing in the real window: typed text is drawn, the
# keyboard and the mouse select, the clipboard is the X clipboard, Ctrl+Z takes a paste back.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted editor_empty
[ "$(ink_box editor_empty $((win_x + 60)) $((editor_y + 2)) 400 16)" = none ] ||
    fail "the empty document shows text"

xdotool type --window "$window" --delay 20 "Hello world"
wait_title "*Hello world - Tovrin Notepad"
wait_for_ink editor_typed $((win_x + 5)) $((editor_y + 1)) 400 18
ink=$(ink_box editor_typed $((win_x + 5)) $((editor_y + 1)) 400 18)
width=${ink%%x*}
[ "$width" -ge 80 ] && [ "$width" -le 120 ] || fail "the typed text is $ink, not 11 characters wide"

xdotool key --window "$window" shift+Home ctrl+c
wait_clipboard "Hello world"

# A double click selects the word under the pointer; a drag selects from the press onwards.
row=$((editor_y + 9))
xdotool mousemove "$((win_x + 10 + 5))" "$row" click --repeat 2 --delay 80 1
xdotool key --window "$window" ctrl+c
wait_clipboard "Hello"
xdotool mousemove "$((win_x + 10 + 200))" "$row" mousedown 1
xdotool mousemove "$((win_x + 10 + 80))" "$row" sleep 0.2 mousemove "$((win_x + 10 + 57))" "$row" sleep 0.2 mouseup 1
xdotool key --window "$window" ctrl+c
wait_clipboard "world"

set_clipboard "Big "
xdotool key --window "$window" ctrl+Home ctrl+v
wait_title "*Big Hello world - Tovrin Notepad"
xdotool key --window "$window" ctrl+z
wait_title "*Hello world - Tovrin Notepad"
echo "ok"
