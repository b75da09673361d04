# Starting with an existing file shows its name in the title, unmodified, and its text in the
# editor, one line a row; a close request ends the editor with 0.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'hello\r\nworld!\r\n' >"$work/a.txt"
start_app a.txt
focus_window "a.txt - Tovrin Notepad"
wait_for_ink open_file $((win_x + 5)) $((editor_y + 19)) 300 18
# Rows are 18 points apart: "hello" in the first, the one character wider "world!" in the
# second, and the empty last line's row below them holds nothing.
rows=()
for row in 0 1 2; do
    rows+=("$(ink_box open_file $((win_x + 5)) $((editor_y + 1 + 18 * row)) 300 18)")
done
[ "${rows[0]}" != none ] && [ "${rows[1]}" != none ] && [ "${rows[2]}" = none ] &&
    [ "${rows[1]%%x*}" -gt "${rows[0]%%x*}" ] ||
    fail "the rows show ${rows[*]}, not hello and world! above an empty row"
# The text itself, as the editor holds it.
xdotool key --window "$window" ctrl+a ctrl+c
wait_clipboard "$(printf 'hello\nworld!\n')"
wait_title "a.txt - Tovrin Notepad"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
