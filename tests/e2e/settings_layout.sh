# Settings read at start are written back at exit in the program's own layout, whatever the
# layout of the file that was read.
source "$(dirname "$0")/harness.sh"
start_xvfb
mkdir -p "$APPDATA/TovrinNotepad"
printf '%s' '{"zoom":125,"theme":"Dark","font":"Courier New","font_size":13.5,"tab_width":8,
"recent":["C:\\notes\\a.txt","/home/u/b \"q\".txt"],"new_file_eol":"Lf","last_update_check":-5,
"skipped_version":"2.0.0","future_key":{"nested":[1,2]}}' >"$APPDATA/TovrinNotepad/settings.json"
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
wait_painted dark_theme
[ "$(pixel_at dark_theme 640 400)" = "#1E1F22" ] || fail "the dark editor background is not shown"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
# The lines this file sets, in the program's own layout (the whole layout is the unit tests');
# the unknown key is not written back.
written="$APPDATA/TovrinNotepad/settings.json"
while IFS= read -r line; do
    grep -qxF -- "$line" "$written" || fail "settings.json has no line '$line': $(cat "$written")"
done <<'LINES'
  "theme": "Dark",
  "font": "Courier New",
  "font_size": 13.5,
  "zoom": 125,
  "tab_width": 8,
  "new_file_eol": "Lf",
  "recent": [
    "C:\\notes\\a.txt",
    "/home/u/b \"q\".txt"
  ],
  "last_update_check": -5,
  "skipped_version": "2.0.0",
  "spell_check": true
LINES
! grep -q future_key "$written" || fail "the unknown key was written back: $(cat "$written")"
[ "$(head -n 1 "$written")" = "{" ] && [ "$(tail -c 1 "$written")" = "}" ] ||
    fail "settings.json is not one object over its own lines: $(cat "$written")"
echo "ok"
