# "--updated" shows the notice "Updated to version 1.0.0" at the bottom of the window, and the
# notice goes away on its own 3.5 s later, with no input at all: the window wakes itself.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app --updated
window=$(wait_window "Untitled - Tovrin Notepad")
wait_for_ink updated_notice "${notice_area[@]}"
wait_for_ink updated_notice_gone "${notice_area[@]}" gone
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
