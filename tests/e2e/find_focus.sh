# Typing right after Ctrl+F goes into the find field, however fast it comes, and Escape keeps
# the match found last selected, so what is typed next replaces it.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted find_focus_empty
xdotool type --window "$window" --delay 20 "one two three two four"
wait_title "*one two three two four - Tovrin Notepad"
# No pause between the chord and the word: they often share a frame.
xdotool key --window "$window" ctrl+f type --window "$window" --delay 0 "two"
sleep 0.5
xdotool key --window "$window" Return
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.3
xdotool type --window "$window" --delay 20 "X"
wait_title "*one two three X four - Tovrin Notepad"
echo "ok"
