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
# The text goes first, then the session that names it.
session="$APPDATA/TovrinNotepad/session"
for _ in $(seq 100); do
    [ "$(cat "$session/tab-1.txt" 2>/dev/null)" = "Hello crash" ] &&
        grep -q '"unsaved": "tab-1.txt"' "$session/session.json" 2>/dev/null && break
    sleep 0.1
done
[ "$(cat "$session/tab-1.txt")" = "Hello crash" ] || fail "the unsaved text is not in the session folder"
grep -q '"unsaved": "tab-1.txt"' "$session/session.json" || fail "the session does not name the text"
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
