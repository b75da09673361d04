# A settings file that is not valid is ignored as a whole: the editor starts with the defaults,
# keeps the rejected file as settings.json.invalid, says so in a notice and writes the
# defaults at exit.
source "$(dirname "$0")/harness.sh"
start_xvfb
mkdir -p "$APPDATA/TovrinNotepad"
rejected='{"theme": "Dark", "zoom": 125} trailing'
printf '%s' "$rejected" >"$APPDATA/TovrinNotepad/settings.json"
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
wait_for_ink malformed_settings "${notice_area[@]}"
[ "$(pixel_at malformed_settings 640 400)" = "#FFFFFF" ] || fail "the light editor is not shown"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
[ "$(cat "$APPDATA/TovrinNotepad/settings.json.invalid")" = "$rejected" ] ||
    fail "the rejected file was not kept"
written="$APPDATA/TovrinNotepad/settings.json"
grep -qx '  "theme": "System",' "$written" || fail "theme was not reset: $(cat "$written")"
grep -qx '  "zoom": 100,' "$written" || fail "zoom was not reset: $(cat "$written")"
[ "$(tail -c 1 "$written")" = "}" ] || fail "the file does not end with its closing brace"
echo "ok"
