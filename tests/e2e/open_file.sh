# Starting with an existing file shows it in the title; a close request ends the editor with 0.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'hello\r\nworld\r\n' >"$work/a.txt"
start_app a.txt
window=$(wait_window "a.txt - Tovrin Notepad")
wait_painted open_file
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
