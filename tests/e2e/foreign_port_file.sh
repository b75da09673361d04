# The port file belongs to the window that wrote it: one that another instance wrote over it
# while this window ran is still there, unchanged, after this window has closed.
source "$(dirname "$0")/harness.sh"
start_xvfb
port_file="$APPDATA/TovrinNotepad/instance.port"
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
[ -f "$port_file" ] || fail "the window wrote no port file"
printf '%s' "50123 4711000000000000000" >"$port_file"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
[ -f "$port_file" ] || fail "another instance's port file was deleted"
[ "$(cat "$port_file")" = "50123 4711000000000000000" ] || fail "the port file was changed"
echo "ok"
