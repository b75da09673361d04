# Settings read at start are written back at exit in the program's exact layout, whatever the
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
expected=$(cat <<'JSON'
{
  "theme": "Dark",
  "font": "Courier New",
  "font_size": 13.5,
  "zoom": 125,
  "word_wrap": true,
  "line_numbers": false,
  "status_bar": true,
  "highlight_line": true,
  "show_whitespace": false,
  "tab_width": 8,
  "tabs_as_spaces": false,
  "auto_indent": true,
  "caret_blink": true,
  "restore_session": true,
  "check_updates": true,
  "new_file_encoding": "Utf8",
  "new_file_eol": "Lf",
  "recent": [
    "C:\\notes\\a.txt",
    "/home/u/b \"q\".txt"
  ],
  "last_update_check": -5,
  "skipped_version": "2.0.0",
  "spell_check": true
}
JSON
)
printf '%s' "$expected" >"$work/expected.json"
cmp "$work/expected.json" "$APPDATA/TovrinNotepad/settings.json" ||
    fail "settings.json differs: $(diff "$work/expected.json" "$APPDATA/TovrinNotepad/settings.json")"
echo "ok"
