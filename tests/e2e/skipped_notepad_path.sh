# The form in which Windows starts a registered notepad.exe debugger: "-z", the Notepad path,
# then the file. Only the file opens (it would not be current if the Notepad path had opened
# after it), and the Notepad path never becomes a tab of its own.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'note' >"$work/a.txt"
mkdir -p "$work/Windows/System32"
printf 'MZ' >"$work/Windows/System32/notepad.exe"
start_app -z "$work/Windows/System32/notepad.exe" "$work/a.txt"
window=$(wait_window "a.txt - Tovrin Notepad")
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
