# A settings file that is not valid is ignored as a whole: the editor starts with the defaults
# and writes them at exit.
source "$(dirname "$0")/harness.sh"
start_xvfb
mkdir -p "$APPDATA/TovrinNotepad"
printf '%s' '{"theme": "Dark", "zoom": 125} trailing' >"$APPDATA/TovrinNotepad/settings.json"
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
wait_painted malformed_settings
[ "$(pixel_at malformed_settings 640 400)" = "#F3F3F3" ] || fail "the light panel fill is not shown"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
written="$APPDATA/TovrinNotepad/settings.json"
grep -qx '  "theme": "System",' "$written" || fail "theme was not reset: $(cat "$written")"
grep -qx '  "zoom": 100,' "$written" || fail "zoom was not reset: $(cat "$written")"
[ "$(tail -c 1 "$written")" = "}" ] || fail "the file does not end with its closing brace"
echo "ok"
