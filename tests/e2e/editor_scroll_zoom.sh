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
top_row=$(ink_box scroll_top $((win_x + 5)) $((editor_y + 1)) 300 18)
[ "$top_row" != none ] || fail "the first line is not drawn"

xdotool mousemove $((win_x + 300)) $((editor_y + 200)) click --repeat 3 --delay 50 5
sleep 0.5
screenshot scroll_down
# Three notches are nine rows: the first row now shows "line 10", one character wider.
scrolled_row=$(ink_box scroll_down $((win_x + 5)) $((editor_y + 1)) 300 18)
[ "$scrolled_row" != none ] && [ "${scrolled_row%%x*}" -gt "${top_row%%x*}" ] ||
    fail "the wheel did not scroll: the first row was $top_row and is $scrolled_row"

xdotool key --window "$window" ctrl+Home
sleep 0.3
screenshot zoom_before
# Only the top of the first row: at either size it holds nothing of the second row.
before=$(ink_box zoom_before $((win_x + 5)) $((editor_y + 1)) 300 14)
xdotool key --window "$window" ctrl+plus ctrl+plus ctrl+plus
# The zoom is written in the frame that changed it; the text at the new size follows at once.
for _ in $(seq 100); do
    grep -qx '  "zoom": 150,' "$APPDATA/TovrinNotepad/settings.json" 2>/dev/null && break
    sleep 0.1
done
sleep 0.3
screenshot zoom_after
after=$(ink_box zoom_after $((win_x + 5)) $((editor_y + 1)) 300 14)
[ "${after%%x*}" -gt $((${before%%x*} * 13 / 10)) ] ||
    fail "Ctrl+Plus did not enlarge the text: $before, then $after"
grep -qx '  "zoom": 150,' "$APPDATA/TovrinNotepad/settings.json" || fail "the zoom is not saved"
echo "ok"
