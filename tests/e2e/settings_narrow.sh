# The settings page at the window's minimum width, in both themes: from top to bottom nothing
# is drawn in the page's right margin, between the sections' frames and the scroll bar, so no
# control crosses its frame. The screenshots are kept for looking at.
source "$(dirname "$0")/harness.sh"
start_xvfb
mkdir -p "$APPDATA/TovrinNotepad"
for theme in Light Dark; do
    printf '{"theme":"%s"}' "$theme" >"$APPDATA/TovrinNotepad/settings.json"
    start_app
    window=$(wait_window "Untitled - Tovrin Notepad")
    xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 360 800
    xdotool windowfocus --sync "$window"
    window_origin "$window"
    wait_for_pixel "narrow_$theme" 100 400 != "#000000"
    xdotool mousemove $((win_x + 360 - 21)) $((win_y + 21)) click 1 mousemove $((win_x + 100)) $((win_y + 400))
    # "Back to editor" at the top of the column, 16 points in.
    wait_for_ink "settings_narrow_${theme}_1" $((win_x + 16)) $((editor_y + 19)) 120 25
    wait_settled "settings_narrow_${theme}_1"
    for shot in 1 2 3 4; do
        if [ "$shot" -gt 1 ]; then
            xdotool click --repeat 9 --delay 20 5
            # A scroll at the page's end changes nothing, which no screenshot can wait for.
            sleep 0.5
            screenshot "settings_narrow_${theme}_$shot"
        fi
        # The right margin: 16 points left of the scroll bar (14 wide) at the window's edge.
        margin=$(ink_box "settings_narrow_${theme}_$shot" $((win_x + 360 - 14 - 13)) $((editor_y + 2)) 10 660)
        [ "$margin" = none ] ||
            fail "$theme, screenshot $shot: something is drawn in the right margin at $margin"
        convert "$OUT/settings_narrow_${theme}_$shot.png" -crop "360x800+$win_x+$win_y" +repage \
            "$OUT/settings_narrow_${theme}_$shot.png"
    done
    close_and_wait "$window"
    [ "$exit_code" = 0 ] || fail "exit code $exit_code"
done
echo "ok"
