# The menu bar of the real window: a menu opened with the mouse and an entry clicked does what
# the entry says (Select all, then Copy, fills the X clipboard; Dark restyles the window), and
# the keyboard opens the bar with a lone Alt, moves with the arrows and clicks with Enter.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'first line\r\n' >"$work/a.txt"
start_app a.txt
focus_window "a.txt - Tovrin Notepad"
wait_painted menu_start

# The bar, 23 points high under the tab strip, and the left edge of each title, where its menu
# opens.
menu_y=$((win_y + 47))
declare -A menu_left=([edit]=$((win_x + 42)) [view]=$((win_x + 83)))
# Each menu's entries from the top, "-" for a separator; a label that is no entry ("Theme")
# takes a row too.
menu_edit=("Undo" "Redo" - "Cut" "Copy" "Paste" "Delete" - "Find..." "Find next"
    "Find previous" "Replace..." "Go to line..." - "Select all" "Time/Date" "Duplicate line"
    "Convert")
menu_view=("Zoom" "Word wrap" "Line numbers" "Status bar" "Show spaces and tabs"
    "Highlight current line" "Check spelling" - "Theme" "Use system setting" "Light" "Dark")

# menu_item MENU LABEL : clicks LABEL in MENU (edit or view), open in the light theme in the
# screenshot menu_MENU_open. Rows are 21 points apart, the first one's middle 27 points below
# the bar's and the one after a separator 13 points below its line. The separator lines are
# found in the screenshot, and every group of rows before the last is checked against the list
# above, so a changed menu fails here instead of a click landing on another entry.
menu_item() {
    local -n entries="menu_$1"
    local label=$2 entry target_group="" target_row=""
    local -a groups=(0) separators
    for entry in "${entries[@]}"; do
        if [ "$entry" = - ]; then
            groups+=(0)
            continue
        fi
        if [ "$entry" = "$label" ]; then
            target_group=$((${#groups[@]} - 1))
            target_row=${groups[-1]}
        fi
        groups[-1]=$((groups[-1] + 1))
    done
    [ -n "$target_group" ] || fail "the $1 menu lists no '$label'"
    # Separators run from 4 points inside the menu's edge; the labels start further in.
    local column_x=$((menu_left[$1] + 4))
    mapfile -t separators < <(convert "$OUT/menu_$1_open.png" -crop "1x600+$column_x+$menu_y" txt:- |
        sed -n 's/^0,\([0-9]*\):.*#9E9E9E.*/\1/p' | while read -r y; do echo $((menu_y + y)); done)
    [ ${#separators[@]} = $((${#groups[@]} - 1)) ] ||
        fail "the $1 menu shows ${#separators[@]} separators (at ${separators[*]}), not $((${#groups[@]} - 1))"
    local group top=$((menu_y + 27 - 13))
    for group in "${!separators[@]}"; do
        local expected=$((top + 13 + 21 * (groups[group] - 1) + 14))
        [ $((separators[group] - expected)) -ge -2 ] && [ $((separators[group] - expected)) -le 2 ] ||
            fail "the $1 menu's group $group does not hold ${groups[group]} rows: its separator is at ${separators[group]}, not $expected"
        top=${separators[group]}
    done
    [ "$target_group" = 0 ] && top=$((menu_y + 27 - 13)) || top=${separators[target_group - 1]}
    xdotool mousemove $((menu_left[$1] + 40)) $((top + 13 + 21 * target_row)) click 1
}

# open_menu MENU TITLE_X : opens MENU by a click on its title and waits for its separators.
open_menu() {
    xdotool mousemove "$2" "$menu_y" click 1
    wait_colour "menu_$1_open" $((menu_left[$1] + 4)) "$menu_y" 4 600 "#9E9E9E" >/dev/null
}

open_menu edit $((win_x + 63))
menu_item edit "Select all"
wait_colour menu_edit_closed $((menu_left[edit] + 4)) "$menu_y" 4 600 "#9E9E9E" gone
open_menu edit $((win_x + 63))
menu_item edit "Copy"
wait_clipboard "first line"

# "Dark" restyles the window: the editor's fill turns dark.
open_menu view $((win_x + 107))
menu_item view "Dark"
xdotool mousemove $((win_x + 640)) $((win_y + 400))
dark_fill="#1E1F22"
wait_for_pixel menu_dark $((win_x + 600)) $((editor_y + 200)) = "$dark_fill"

# Alt alone opens "File" with the keyboard on its first entry, "New tab"; Down and Up move
# through the entries and Enter clicks the one the keyboard is on. Inside the open menu,
# left of its labels, the menu's own fill shows where the editor's was.
inside_file_menu=($((win_x + 6)) $((menu_y + 100)))
xdotool key --window "$window" alt
wait_for_pixel menu_alt_open "${inside_file_menu[@]}" != "$dark_fill"
xdotool key --window "$window" Down
xdotool key --window "$window" Up
xdotool key --window "$window" Return
wait_title "Untitled - Tovrin Notepad"
wait_for_pixel menu_alt_clicked "${inside_file_menu[@]}" = "$dark_fill"
# Alt opens it again, and Escape closes it without closing anything else: the new tab stays
# and takes the next key.
xdotool key --window "$window" alt
wait_for_pixel menu_alt_again "${inside_file_menu[@]}" != "$dark_fill"
xdotool key --window "$window" Escape
wait_for_pixel menu_closed "${inside_file_menu[@]}" = "$dark_fill"
xdotool type --window "$window" "k"
wait_title "*k - Tovrin Notepad"
close_and_wait "$window"
