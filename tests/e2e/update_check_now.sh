# "Check now" on the settings page against a local HTTPS server that offers the version the
# program already is: the status text says so beside the button.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/update_site.sh"
start_update_site 1.0.0
mkdir -p "$APPDATA/TovrinNotepad"
# A check that has just finished: none runs by itself at start.
before=$(($(date +%s) - 100))
echo "{\"last_update_check\": $before}" >"$APPDATA/TovrinNotepad/settings.json"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted editor
xdotool mousemove $((win_x + 960 - 21)) $((win_y + 21)) click 1 mousemove $((win_x + 600)) $((win_y + 400))
wait_for_ink check_now_page $((win_x + 93)) $((editor_y + 19)) 200 25
xdotool click --repeat 30 5
wait_settled check_now_before "$OUT/check_now_page.png"
# Beside the button nothing yet; after the press, the answer.
status_area=($((win_x + 205)) $((win_y + 318)) 600 24)
[ "$(ink_box check_now_before "${status_area[@]}")" = none ] || fail "a status text before the check"
xdotool mousemove $((win_x + 150)) $((win_y + 330)) click 1 mousemove $((win_x + 600)) $((win_y + 200))
wait_for_ink check_now_answered "${status_area[@]}"
settings="$APPDATA/TovrinNotepad/settings.json"
for _ in $(seq 50); do
    grep -q "\"last_update_check\": $before" "$settings" || break
    sleep 0.1
done
grep -q "\"last_update_check\": $before" "$settings" && fail "the check did not move last_update_check"
convert "$OUT/check_now_answered.png" -crop "960x640+$win_x+$win_y" +repage "$OUT/check_now_answered.png"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
