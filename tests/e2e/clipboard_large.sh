# The X clipboard carries texts far beyond one X request both ways (the large-transfer
# protocol): 20 MB copied out to xclip arrive whole, and 5 MB pasted in from xclip replace the
# selection, as Ctrl+S then writes them.
source "$(dirname "$0")/harness.sh"
start_xvfb

# numbered_lines COUNT : lines that differ from each other, so a lost or repeated piece shows.
numbered_lines() {
    seq -f "line %09.0f of the clipboard text, with some words to make it longer" "$1"
}
numbered_lines 280000 >"$work/big.txt" # 20 MB
numbered_lines 70000 | sed 's/line/pasted/' >"$work/pasted.txt" # 5 MB
start_app big.txt
window=$(wait_window "big.txt - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted clipboard_large

copied_whole() {
    timeout 20 xclip -o -selection clipboard 2>/dev/null | cmp -s - "$work/big.txt"
}
for _ in $(seq 20); do
    xdotool key --window "$window" ctrl+a ctrl+c
    copied_whole && break
    kill -0 "$app_pid" 2>/dev/null || fail "the editor exited on the copy: $(tail -c 600 "$work/app.err")"
    sleep 0.5
done
copied_whole || fail "xclip did not get the 20 MB the editor copied"

xclip -i -selection clipboard "$work/pasted.txt" >/dev/null 2>&1 &
xclip_pid=$!
for _ in $(seq 100); do
    [ "$( (timeout 5 xclip -o -selection clipboard 2>/dev/null || true) | head -c 6)" = pasted ] && break
    sleep 0.1
done
xdotool key --window "$window" ctrl+a ctrl+v ctrl+s
wait_file "$work/big.txt" "$work/pasted.txt"
kill "$xclip_pid" 2>/dev/null || true # it may have ended once the text was taken
echo "ok"
