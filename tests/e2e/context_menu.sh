# The context menus of the real window: a right click on the text opens the edits at the
# pointer (Select all, then Copy fill the X clipboard; inside the selection the right click
# keeps it), a right click below the text, outside the selection, moves the caret there first, Escape closes the menu,
# and a right click on a tab offers its path.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'first line\r\nsecond\r\n' >"$work/a.txt"
start_app a.txt
focus_window "a.txt - Tovrin Notepad"
wait_painted context_start

# The menu's top-left corner is at the pointer. Items are 21 points apart and separators 6;
# the first item's middle is 14 points below the corner.
item_y() { echo $((click_y + 14 + 21 * $1 + 6 * $2)); } # ROW, SEPARATORS ABOVE IT
right_click() { # X Y
    click_x=$1
    click_y=$2
    xdotool mousemove "$click_x" "$click_y" click 3
    sleep 0.4
}
on_text_x=$((win_x + 70))
on_text_y=$((editor_y + 10))

right_click "$on_text_x" "$on_text_y"
screenshot context_text_menu
xdotool mousemove $((click_x + 30)) "$(item_y 6 2)" click 1 # "Select all"
sleep 0.3
right_click "$on_text_x" "$on_text_y"
xdotool mousemove $((click_x + 30)) "$(item_y 3 1)" click 1 # "Copy"
wait_clipboard $'first line\nsecond'

# Below the text, outside the selection (a word of the first line): the caret goes to the end
# of the text, so what is typed after Escape closed the menu lands there and replaces nothing.
xdotool mousemove "$on_text_x" "$on_text_y" click --repeat 2 --delay 80 1
sleep 0.3
right_click "$on_text_x" $((editor_y + 300))
xdotool key --window "$window" Escape
sleep 0.3
screenshot context_closed
xdotool type --window "$window" "end"
xdotool key --window "$window" ctrl+s
printf 'first line\r\nsecond\r\nend' >"$work/expected.txt"
wait_file "$work/a.txt" "$work/expected.txt"

# The tab's menu: Close tab, Close others, Close tabs to the right, then Copy path.
right_click $((win_x + 60)) $((win_y + 21))
screenshot context_tab_menu
xdotool mousemove $((click_x + 30)) "$(item_y 3 1)" click 1 # "Copy path"
wait_clipboard "$work/a.txt"
close_and_wait "$window"
