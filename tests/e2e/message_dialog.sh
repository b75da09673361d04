# A file that cannot be opened is reported in a modal message over a dimmed window; Enter
# dismisses it and the window is usable again.
source "$(dirname "$0")/harness.sh"
start_xvfb
mkfifo "$work/pipe"
start_app pipe
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted message_dialog
wait_for_pixel message_dialog 200 300 != "#FFFFFF" # the window behind is dimmed
xdotool key --window "$window" Return
wait_for_pixel message_dialog_gone 200 300 = "#FFFFFF" # and no longer once the message is gone
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
