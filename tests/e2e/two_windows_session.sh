# Two main windows on one data folder, as when a launch cannot hand over (its port file was
# deleted): the first keeps the session, the second says it does not, asks before dropping
# an edit, and touches none of the first window's files. A silent connection held open on
# the window's port does not keep a later launch from handing its file over.
source "$(dirname "$0")/harness.sh"
start_xvfb
session="$APPDATA/TovrinNotepad/session"
port_file="$APPDATA/TovrinNotepad/instance.port"
printf 'b\n' >"$work/b.txt"
printf 'c\n' >"$work/c.txt"

start_app
first=$(wait_window "Untitled - Tovrin Notepad")
first_pid=$app_pid
xdotool windowfocus --sync "$first"
wait_painted first_window
xdotool type --window "$first" --delay 20 "alpha text"
wait_title_of() { window=$1 wait_title "$2"; }
wait_title_of "$first" "*alpha text - Tovrin Notepad"
published=$(cat "$port_file")
rm "$port_file"

# The second window: its launch finds no port file and opens a window of its own.
start_app b.txt
second=$(wait_window "b.txt - Tovrin Notepad")
xdotool windowfocus --sync "$second"
wait_painted second_window
wait_for_ink second_window_notice "${notice_area[@]}"
xdotool key --window "$second" ctrl+End
xdotool type --window "$second" --delay 20 "beta"
wait_title_of "$second" "*b.txt - Tovrin Notepad"
sleep 2 # past the session's write delay: a window that kept it would have written by now
! grep -rq beta "$session" || fail "the second window wrote an unsaved text"
! grep -q b.txt "$session/session.json" || fail "the second window wrote the session"
grep -rqx "alpha text" "$session"/tab-*.txt || fail "the first window's text is not kept"

# Its tab's text is in no session, so closing the tab asks; the accented button saves.
xdotool key --window "$second" ctrl+w
eval "$(xdotool getwindowgeometry --shell "$second")"
save=$(wait_colour second_window_question "$X" $((Y + 150)) "$WIDTH" $((HEIGHT - 230)) "#E06C4C")
read -r save_x save_y save_w save_h <<<"$save"
xdotool mousemove $((save_x + save_w / 2)) $((save_y + save_h / 2)) click 1
wait_title_of "$second" "Untitled - Tovrin Notepad"
[ "$(cat "$work/b.txt")" = "$(printf 'b\r\nbeta')" ] || [ "$(cat "$work/b.txt")" = "$(printf 'b\nbeta')" ] ||
    fail "b.txt holds $(xxd "$work/b.txt")"
close_and_wait "$second"
[ "$exit_code" = 0 ] || fail "the second window exited with $exit_code"
app_pid=$first_pid

# A silent connection on the first window's port, held open while a launch hands over.
printf '%s' "$published" >"$port_file"
port=${published%% *}
exec 3<>"/dev/tcp/127.0.0.1/$port"
hand_off_exit=0
(cd "$work" && timeout 10 "$EXE" c.txt) >"$work/third.out" 2>&1 || hand_off_exit=$?
[ "$hand_off_exit" = 0 ] || fail "the launch beside a silent connection exited with $hand_off_exit"
wait_title_of "$first" "c.txt - Tovrin Notepad"
exec 3<&-

close_and_wait "$first"
[ "$exit_code" = 0 ] || fail "the first window exited with $exit_code"
grep -rqx "alpha text" "$session"/tab-*.txt || fail "the first window's unsaved text is gone"

start_app
window=$(wait_window "c.txt - Tovrin Notepad")
xdotool key --window "$window" ctrl+Page_Up
wait_title "*alpha text - Tovrin Notepad"
echo "ok"
