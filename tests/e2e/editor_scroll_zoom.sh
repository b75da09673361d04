# The wheel scrolls a long file and Ctrl+Plus makes the editor's text bigger.
source "$(dirname "$0")/harness.sh"
start_xvfb
for i in $(seq 1 300); do printf 'line %d\r\n' "$i"; done >"$work/long.txt"
start_app long.txt
window=$(wait_window "long.txt - Tovrin Notepad")
xdotool windowfocus --sync "$window"
window_origin "$window"
wait_painted scroll_top
sleep 0.3
screenshot scroll_top
top_row=$(ink_box scroll_top $((win_x + 50)) $((win_y + 1)) 300 18)
[ "$top_row" != none ] || fail "the first line is not drawn"

xdotool mousemove $((win_x + 300)) $((win_y + 200)) click --repeat 3 --delay 50 5
sleep 0.5
screenshot scroll_down
[ "$(ink_box scroll_down $((win_x + 50)) $((win_y + 1)) 300 18)" != "$top_row" ] ||
    fail "the wheel did not scroll"
# Nine rows down: the first row now shows line 10, whose number has two digits.
gutter=$(ink_box scroll_down $((win_x)) $((win_y + 1)) 48 18)
[ "$gutter" != none ] && [ "${gutter%%x*}" -ge 12 ] || fail "the gutter shows $gutter after the scroll"

xdotool key --window "$window" ctrl+Home
sleep 0.3
screenshot zoom_before
before=$(ink_box zoom_before $((win_x + 50)) $((win_y + 1)) 300 40)
xdotool key --window "$window" ctrl+plus ctrl+plus ctrl+plus
sleep 0.5
screenshot zoom_after
after=$(ink_box zoom_after $((win_x + 50)) $((win_y + 1)) 300 40)
before_h=${before#*x}
before_h=${before_h%%+*}
after_h=${after#*x}
after_h=${after_h%%+*}
[ "${after%%x*}" -gt "${before%%x*}" ] && [ "$after_h" -gt "$before_h" ] ||
    fail "Ctrl+Plus did not enlarge the text: $before, then $after"
grep -qx '  "zoom": 150,' "$APPDATA/TovrinNotepad/settings.json" || fail "the zoom is not saved"
echo "ok"
