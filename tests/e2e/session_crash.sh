# The session in the real program: typed text survives a kill once the session has written it
# (on its own, within its delay), a close keeps it without asking, and a new-window instance
# starts without it.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted first_start
xdotool type --window "$window" --delay 20 "Hello crash"
wait_title "*Hello crash - Tovrin Notepad"
printf 'Hello crash' >"$work/typed"
wait_file "$APPDATA/TovrinNotepad/session/tab-1.txt" "$work/typed"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

start_app
window=$(wait_window "*Hello crash - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted restored
xdotool key --window "$window" ctrl+End
xdotool type --window "$window" --delay 20 " again"
wait_title "*Hello crash again - Tovrin Notepad"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "the close exited with $exit_code"

start_app --new-window
window=$(wait_window "Untitled - Tovrin Notepad")
close_and_wait "$window"

start_app
wait_window "*Hello crash again - Tovrin Notepad" >/dev/null
echo "ok"
