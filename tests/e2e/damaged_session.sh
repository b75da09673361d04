# A session.json cut short is set aside as session.json.invalid and said so; the unsaved text
# it named outlives the next session writes. A tab whose encoding this version does not know
# comes back as UTF-8.
source "$(dirname "$0")/harness.sh"
start_xvfb
session="$APPDATA/TovrinNotepad/session"
mkdir -p "$session"
cut_short='{"active": 0, "tabs": [{"untitled_no": 1, "unsaved": "tab-1.txt", "anch'
printf '%s' "$cut_short" >"$session/session.json"
printf 'only copy' >"$session/tab-1.txt"

start_app
window=$(wait_window "Untitled - Tovrin Notepad")
xdotool windowfocus --sync "$window"
wait_for_ink damaged_session_notice "${notice_area[@]}"
[ "$(cat "$session/session.json.invalid")" = "$cut_short" ] || fail "the damaged session was not kept"
xdotool type --window "$window" --delay 20 "new"
wait_title "*new - Tovrin Notepad"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
[ "$(cat "$session/tab-1.txt")" = "only copy" ] || fail "the damaged session's text was deleted"
grep -q '"tabs"' "$session/session.json" || fail "no session was written"

printf '%s' '{"active": 0, "tabs": [{"untitled_no": 1, "unsaved": "tab-1.txt",
  "encoding": "Gb18030", "eol": "Lf", "anchor": 0, "head": 0, "top_line": 0}]}' >"$session/session.json"
start_app
window=$(wait_window "*only copy - Tovrin Notepad")
wait_for_ink unknown_encoding_notice "${notice_area[@]}"
close_and_wait "$window"
grep -q '"encoding": "Utf8"' "$session/session.json" || fail "the tab was not kept as UTF-8"
echo "ok"
