# Thirty tabs in the real window: the strip scrolls, the current tab is the one in view with
# the accent line, and a tab far out of view is reached through the list of all tabs.
source "$(dirname "$0")/harness.sh"
start_xvfb
files=()
for i in $(seq -w 0 29); do
    printf 'file %s\n' "$i" >"$work/f$i.txt"
    files+=("f$i.txt")
done
start_app "${files[@]}"
focus_window "f29.txt - Tovrin Notepad"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_painted many_tabs

# accent_x NAME : the x (in the window) of the current tab's accent line in the strip, which
# must end before the arrows and the list button (72 points before the plus and the gear).
accent_x() {
    local box
    box=$(colour_box "$1" "$win_x" $((win_y + 4)) $((WIDTH - 100)) 6 "#E06C4C")
    [ "$box" != none ] || fail "$1: no tab in the strip has the accent line"
    read -r ax _ aw _ <<<"$box"
    echo $((ax - win_x)) $((ax - win_x + aw))
}
read -r start end <<<"$(accent_x many_tabs)"
[ "$end" -le $((WIDTH - 82 - 72)) ] || fail "the current tab's accent ends at $end, past the tabs' space"
[ "$start" -gt $((WIDTH / 2)) ] || fail "the last tab, current, is drawn at $start, not at the end"

# The list button is the last of the three after the tabs, 24 points wide.
room=$((WIDTH - 82 - 72))
fitting=$((room / 120))
list_x=$((6 + room / fitting * fitting + 60))
xdotool mousemove $((win_x + list_x)) $((win_y + 21)) click 1
# The current tab's entry is highlighted in the list (the light theme's selection colour),
# which opens below the strip.
entry=$(wait_colour tab_list "$win_x" $((win_y + 36)) "$WIDTH" $((HEIGHT - 36)) "#C4DEFD")
read -r ex ey ew eh <<<"$entry"
[ "$eh" -ge 12 ] || fail "the highlighted entry is only $eh high"
# Entries are one under the other: f02 is 27 rows above f29.
xdotool mousemove $((ex + ew / 2)) $((ey + eh / 2 - 27 * eh)) click 1
wait_title "f02.txt - Tovrin Notepad"
xdotool mousemove $((win_x + WIDTH / 2)) $((win_y + 300))
# The accent leaves f29 for f02, which the strip scrolls to: it ends inside the tabs' space.
last_start=$start
f02_accent_fits() {
    local start end
    read -r start end <<<"$(accent_x many_tabs_f02)"
    [ "$start" != "$last_start" ] && [ "$end" -le $((WIDTH - 82 - 72)) ]
}
wait_shows many_tabs_f02 f02_accent_fits
close_and_wait "$window"
echo "ok"
