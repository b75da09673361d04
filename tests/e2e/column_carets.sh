# A column selection in the real window: Alt+Shift+Down puts a caret on each of 60 empty lines,
# the view follows the first caret down, and once the wheel has scrolled it off the top the
# carets still on screen go on blinking.
source "$(dirname "$0")/harness.sh"
start_xvfb
for _ in $(seq 1 80); do printf '\n'; done >"$work/columns.txt"
start_app columns.txt
focus_window "columns.txt - Tovrin Notepad"
wait_painted columns_start

caret=$(printf '#%02X%02X%02X' 30 30 30)
for _ in $(seq 1 60); do
    xdotool key --window "$window" alt+shift+Down
done
# The first caret, on line 61, is at the bottom of the view. The wheel takes the view to the
# top (the scrollbar's thumb there), the first caret off the screen; every row of the view, down
# to the status bar, shows a caret as they blink on.
xdotool mousemove $((win_x + 300)) $((editor_y + 200)) click --repeat 15 --delay 50 4
thumb=$(printf '#%02X%02X%02X' 201 203 207)
wait_for_pixel columns_top $((win_x + WIDTH - 7)) $((editor_y + 11)) = "$thumb"
view_height=$((HEIGHT - 59 - 40))
box=$(wait_colour columns_scrolled "$win_x" "$editor_y" 60 "$view_height" "$caret")
read -r x y w h <<<"$box"
[ "$w" -le 3 ] || fail "the carets are not one column: $box"
[ "$y" -le $((editor_y + 4)) ] || fail "no caret on the top row: $box"
[ "$h" -ge $((view_height - 30)) ] || fail "the carets stop at $((y + h)), not down the view: $box"
echo "ok"
