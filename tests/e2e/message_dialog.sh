# A file that cannot be opened is reported in a modal message over a dimmed window; Enter
# dismisses it and the window is usable again.
source "$(dirname "$0")/harness.sh"
start_xvfb
mkfifo "$work/pipe"
start_app pipe
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
sleep 0.5
screenshot message_dialog
[ "$(pixel_at message_dialog 200 120)" != "#F3F3F3" ] || fail "the window behind is not dimmed"
xdotool key --window "$window" Return
sleep 0.5
screenshot message_dialog_gone
[ "$(pixel_at message_dialog_gone 200 120)" = "#F3F3F3" ] || fail "the message is still shown"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
