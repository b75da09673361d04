# A second launch hands its file to the running window, which shows it and comes to the front,
# and exits 0. A "--new-window" window neither writes nor removes the port file, so the hand-off
# still reaches the first window; that window's exit removes its own port file.
source "$(dirname "$0")/harness.sh"
start_xvfb
port_file="$APPDATA/TovrinNotepad/instance.port"
printf 'first\n' >"$work/first.txt"
printf 'handed\n' >"$work/handed.txt"

# stacked_above UPPER LOWER : whether window UPPER is above LOWER (xwininfo lists the root's
# children from the top of the stack down).
stacked_above() {
    local order
    order=$(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | while read -r id; do
        printf '%d\n' "$id"
    done)
    [ "$(grep -n -x "$1" <<<"$order" | cut -d: -f1)" -lt "$(grep -n -x "$2" <<<"$order" | cut -d: -f1)" ]
}

start_app
window=$(wait_window "Untitled - Tovrin Notepad")
[ -f "$port_file" ] || fail "the running window wrote no port file"
[ "$(stat -c %a "$port_file")" = 600 ] || fail "the port file is readable by others: $(stat -c %a "$port_file")"
published=$(cat "$port_file")
[[ "$published" =~ ^[1-9][0-9]*\ [0-9]{40,}$ ]] || fail "port file content '$published'"

# Set aside while the second window starts, so that anything it wrote would show.
mv "$port_file" "$work/published.port"
(cd "$work" && exec "$EXE" --new-window first.txt) >"$work/second.out" 2>&1 &
second_pid=$!
second=$(wait_window "first.txt - Tovrin Notepad")
[ ! -e "$port_file" ] || fail "the --new-window window wrote a port file"
mv "$work/published.port" "$port_file"
stacked_above "$second" "$window" || fail "the newer window is not on top to begin with"

hand_off_exit=0
(cd "$work" && timeout 10 "$EXE" handed.txt) >"$work/third.out" 2>&1 || hand_off_exit=$?
[ "$hand_off_exit" = 0 ] || fail "the handing launch exited with $hand_off_exit"
wait_title "handed.txt - Tovrin Notepad"
stacked_above "$window" "$second" || fail "the window that took the file did not come to the front"

"$X11_CLOSE" "$second"
wait "$second_pid" || fail "the --new-window window exited with $?"
[ "$(cat "$port_file")" = "$published" ] || fail "the --new-window window's exit touched the port file"

close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
[ ! -e "$port_file" ] || fail "the window's exit left its port file"
echo "ok"
