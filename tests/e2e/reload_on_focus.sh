# When the window gets the focus back, a file another program rewrote meanwhile is read again
# if its tab is clean; a tab with edits gets the bar "This file was changed by another
# program." instead, and "Keep mine" keeps the edited text until the file changes again.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'first version' >"$work/a.txt"
start_app a.txt
focus_window "a.txt - Tovrin Notepad"
wait_painted reload_start
eval "$(xdotool getwindowgeometry --shell "$window")"

xmessage -geometry +0+0 "another program" 2>/dev/null &
for _ in $(seq 100); do
    other=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.05
done
[ -n "$other" ] || fail "xmessage shows no window"

# away_and_back [TEXT SECONDS] : the other window takes the focus; meanwhile the file gets TEXT
# and a last-write time SECONDS ahead, if given; then the editor's window gets the focus back.
# The gear's hover fill shows that the editor drew a frame without the focus, since the focus
# is sampled once per frame.
gear_fill=($((win_x + WIDTH - 33)) $((win_y + 21)))
away_and_back() {
    xdotool windowfocus --sync "$other"
    xdotool mousemove $((win_x + WIDTH - 21)) $((win_y + 21))
    wait_for_pixel reload_away "${gear_fill[@]}" = "#E8E8EA"
    if [ $# = 2 ]; then
        printf '%s' "$1" >"$work/a.txt"
        touch -d "+$2 seconds" "$work/a.txt"
    fi
    xdotool mousemove $((win_x + 300)) $((win_y + 300))
    xdotool windowfocus --sync "$window"
}

# expect_text TEXT : copies the whole text, waits for the clipboard to hold exactly TEXT and
# puts the caret at the end.
expect_text() {
    xdotool key --window "$window" ctrl+a ctrl+c
    wait_clipboard "$1"
    xdotool key --window "$window" ctrl+End
}

# The bar's two buttons, found by their fill in the band below the tab strip.
bar_band=("$win_x" $((win_y + 36)) "$WIDTH" 34)
button_fill="#ACCEF6"

away_and_back "second version" 5
expect_text "second version"
wait_title "a.txt - Tovrin Notepad"

xdotool key --window "$window" ctrl+Home
xdotool type --window "$window" --delay 20 "mine "
wait_title "*a.txt - Tovrin Notepad"
away_and_back "third version" 10
buttons=$(wait_colour reload_bar "${bar_band[@]}" "$button_fill")
read -r buttons_x buttons_y buttons_w buttons_h <<<"$buttons"
expect_text "mine second version"

# "Keep mine" is the right one of the two.
xdotool mousemove $((buttons_x + buttons_w - 12)) $((buttons_y + buttons_h / 2)) click 1
wait_colour reload_kept "${bar_band[@]}" "$button_fill" gone
# The button took the keyboard from the editor; a click below the text gives it back.
xdotool mousemove $((win_x + 300)) $((win_y + 300)) click 1
xdotool type --window "$window" --delay 20 "!"
expect_text "mine second version!"
wait_title "*a.txt - Tovrin Notepad"
[ "$(cat "$work/a.txt")" = "third version" ] || fail "Keep mine wrote the file: $(cat "$work/a.txt")"

# The change kept is not reported again: the focus comes back with the file as it was.
away_and_back
xdotool type --window "$window" --delay 20 "?"
expect_text "mine second version!?"
screenshot reload_refocused
[ "$(colour_box reload_refocused "${bar_band[@]}" "$button_fill")" = none ] ||
    fail "the bar is back for a change already kept"
echo "ok"
