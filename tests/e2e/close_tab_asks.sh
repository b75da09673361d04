# Ctrl+W on a modified tab asks "Save changes?" and leaves the window open; "Don't save"
# closes the tab and leaves its file as it was.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'first\r\n' >"$work/a.txt"
printf 'second\r\n' >"$work/b.txt"
cp "$work/b.txt" "$work/b.before"
start_app a.txt b.txt
focus_window "b.txt - Tovrin Notepad"
wait_painted close_tab_open
xdotool type --window "$window" --delay 20 "edit "
wait_title "*b.txt - Tovrin Notepad"

backdrop=($((win_x + 40)) $((win_y + 300))) # in the editor, dimmed while a question is open
xdotool key --window "$window" ctrl+w
wait_for_pixel close_tab_question "${backdrop[@]}" != "#FFFFFF"
wait_title "*b.txt - Tovrin Notepad"

# The buttons other than the accented "Save" share one fill; the first of them is "Don't save".
eval "$(xdotool getwindowgeometry --shell "$window")"
buttons=$(wait_colour close_tab_question "$win_x" $((win_y + 40)) "$WIDTH" $((HEIGHT - 80)) "#B3D5FD")
read -r button_x button_y _ button_h <<<"$buttons"
xdotool mousemove $((button_x + 12)) $((button_y + button_h / 2)) click 1
wait_title "a.txt - Tovrin Notepad"
wait_for_pixel close_tab_answered "${backdrop[@]}" = "#FFFFFF"
cmp -s "$work/b.txt" "$work/b.before" || fail "b.txt was written: $(xxd "$work/b.txt")"
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
