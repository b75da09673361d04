# Ctrl+S writes a UTF-16 LE file back as it came: the byte order mark, the old lines and the
# typed one in UTF-16 LE with CR LF line ends; the title then shows it saved.
source "$(dirname "$0")/harness.sh"
start_xvfb
utf16le_with_bom 'Grüße 😀\r\nline two\r\n' >"$work/a.txt"
start_app a.txt
window=$(wait_window "a.txt - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_painted save_utf16_open
xdotool key --window "$window" ctrl+End
xdotool type --window "$window" --delay 20 "typed line"
wait_title "*a.txt - Tovrin Notepad"
xdotool key --window "$window" ctrl+s
utf16le_with_bom 'Grüße 😀\r\nline two\r\ntyped line' >"$work/expected"
wait_file "$work/a.txt" "$work/expected"
wait_title "a.txt - Tovrin Notepad"
echo "ok"
