# The wheel scrolls a long file and Ctrl+Plus makes the editor's text bigger.
source "$(dirname "$0")/harness.sh"
start_xvfb
for i in $(seq 1 300); do printf 'line %d\r\n' "$i"; done >"$work/long.txt"
start_app long.txt
focus_window "long.txt - Tovrin Notepad"
# first_row_width NAME HEIGHT : how wide the ink of the first row's top HEIGHT points is in a
# screenshot, 0 for none.
first_row_width() {
    local box
    box=$(ink_box "$1" $((win_x + 5)) $((editor_y + 1)) 300 "$2")
    [ "$box" = none ] && echo 0 || echo "${box%%x*}"
}
first_row_is() { [ "$(first_row_width "$1" "$2")" "$3" "$4" ]; } # NAME HEIGHT -gt|-eq WIDTH

wait_for_ink scroll_top $((win_x + 5)) $((editor_y + 1)) 300 18
top_row=$(first_row_width scroll_top 18)

# Three notches are nine rows: the first row now shows "line 10", one character wider.
xdotool mousemove $((win_x + 300)) $((editor_y + 200)) click --repeat 3 --delay 50 5
wait_shows scroll_down first_row_is scroll_down 18 -gt "$top_row"

xdotool key --window "$window" ctrl+Home
wait_shows zoom_before first_row_is zoom_before 18 -eq "$top_row"
# Only the top of the first row: at either size it holds nothing of the second row.
before=$(first_row_width zoom_before 14)
xdotool key --window "$window" ctrl+plus ctrl+plus ctrl+plus
# The zoom is written in the frame that changed it; the text at the new size follows at once.
for _ in $(seq 100); do
    grep -qx '  "zoom": 150,' "$APPDATA/TovrinNotepad/settings.json" 2>/dev/null && break
    sleep 0.1
done
wait_shows zoom_after first_row_is zoom_after 14 -gt $((before * 13 / 10))
grep -qx '  "zoom": 150,' "$APPDATA/TovrinNotepad/settings.json" || fail "the zoom is not saved"
echo "ok"
