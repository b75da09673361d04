# The settings page of the real window: the gear opens it, the theme and the font size change
# on it and the settings file has them at once; screenshots of the page in both themes.
source "$(dirname "$0")/harness.sh"
start_xvfb
start_app
focus_window "Untitled - Tovrin Notepad"
wait_painted editor
settings="$APPDATA/TovrinNotepad/settings.json"

# The gear, then the page in the editor's place: "Back to editor" at the top of a content
# column 93 points in.
xdotool mousemove $((win_x + 960 - 21)) $((win_y + 21)) click 1 mousemove $((win_x + 600)) $((win_y + 400))
wait_for_ink settings_page_light $((win_x + 93)) $((editor_y + 19)) 200 25

# "Back to editor" clicked with nothing after it, then the gear again, a few times: a press
# and its release that reach one frame act a frame late, and the editor must still come back
# without another input to show it. The pause lets the page's own repaints (its status
# checks) end first.
for round in 1 2 3 4; do
    sleep 1
    xdotool mousemove $((win_x + 140)) $((editor_y + 30)) click 1
    wait_for_pixel back_to_editor_$round $((win_x + 40)) $((editor_y + 300)) = "#FFFFFF"
    xdotool mousemove $((win_x + 960 - 21)) $((win_y + 21)) click 1 mousemove $((win_x + 600)) $((win_y + 400))
    wait_for_ink settings_page_light $((win_x + 93)) $((editor_y + 19)) 200 25
done
page_shot() {
    convert "$OUT/$1.png" -crop "960x640+$win_x+$win_y" +repage "$OUT/$1.png"
}

# "Dark" among the theme choices of the first section.
xdotool mousemove $((win_x + 273)) $((editor_y + 120)) click 1
wait_for_pixel settings_page_dark $((win_x + 20)) $((win_y + 300)) != "#F3F3F3"
grep -q '"theme": "Dark"' "$settings" || fail "the theme is not in the settings file: $(cat "$settings")"
page_shot settings_page_light
page_shot settings_page_dark

# The size field takes a typed value after a double click.
xdotool mousemove $((win_x + 450)) $((editor_y + 145)) click --repeat 2 --delay 60 1
xdotool mousemove $((win_x + 452)) $((editor_y + 145))
sleep 0.3
xdotool key ctrl+a type 20
xdotool key Return
for _ in $(seq 50); do
    grep -q '"font_size": 20' "$settings" && break
    sleep 0.1
done
grep -q '"font_size": 20' "$settings" || fail "the font size is not in the settings file: $(cat "$settings")"

# The rest of the page, scrolled, in the dark theme.
xdotool mousemove $((win_x + 600)) $((win_y + 400))
screenshot settings_page_before_end
xdotool click --repeat 30 5
wait_settled settings_page_end "$OUT/settings_page_before_end.png"
page_shot settings_page_end
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
