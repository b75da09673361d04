# Every way out of the window keeps unsaved text: kept in the session without a question, or
# asked about tab by tab. One case of the table per run: exit_asks.sh EXIT CONDITION.
#   EXIT: wm (the window manager's close), menu (File > Close window), update ("Update and
#         restart"), sigterm, sighup (both reach the window as a close request), x_lost (the
#         X server goes away: nothing can be asked, the exit hook still writes the session).
#   CONDITION: restore_on (the session keeps every text: nothing is asked), restore_off,
#         new_window, over_limit (restore on, but one text is too long for the session).
# Where it asks: "Cancel" keeps the window and every tab; the next try asks again, "Save"
# writes the tab's file and the next tab is asked about, "Don't save" leaves its file as it
# was and the window closes.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/update_site.sh"
exit_kind=$1
condition=$2
if [ "$exit_kind" = update ]; then
    start_update_site 9.9.9
    mkdir -p "$work/install"
    cp "$EXE" "$work/install/tovrinnotepad"
    EXE="$work/install/tovrinnotepad"
    check_updates=true
else
    check_updates=false
fi
restore=true
[ "$condition" = restore_off ] && restore=false
mkdir -p "$APPDATA/TovrinNotepad"
printf '{"restore_session": %s, "check_updates": %s}' "$restore" "$check_updates" \
    >"$APPDATA/TovrinNotepad/settings.json"

printf 'alpha\n' >"$work/a.txt"
second=b.txt
if [ "$condition" = over_limit ]; then
    # One character more than the session keeps of a text.
    second=big.txt
    head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' 'z' >"$work/big.txt"
else
    printf 'beta\n' >"$work/b.txt"
fi
cp "$work/a.txt" "$work/a.before"
cp "$work/$second" "$work/second.before"
options=()
[ "$condition" = new_window ] && options=(--new-window)

start_xvfb
start_app "${options[@]}" a.txt "$second"
focus_window "$second - Tovrin Notepad"
wait_for_ink "${exit_kind}_${condition}_open" "$win_x" $((editor_y + 4)) 300 20
xdotool type --window "$window" --delay 20 "A "
wait_title "*$second - Tovrin Notepad"
xdotool key --window "$window" ctrl+1
wait_title "a.txt - Tovrin Notepad"
xdotool type --window "$window" --delay 20 "B "
wait_title "*a.txt - Tovrin Notepad"

backdrop=($((win_x + 800)) $((win_y + 20))) # in the tab strip, dimmed while a question is open
bar_band=("$win_x" "$editor_y" 1000 40)     # the update bar, under the menu bar
leave() {
    case "$exit_kind" in
    wm) "$X11_CLOSE" "$window" ;;
    menu)
        xdotool mousemove $((win_x + 25)) $((win_y + 47)) click 1
        sleep 0.3
        # "Close window", the last entry of File: its 11th item, below three separators.
        xdotool mousemove $((win_x + 60)) $((win_y + 47 + 27 + 21 * 10 + 9 * 3)) click 1
        ;;
    sigterm) kill -TERM "$app_pid" ;;
    sighup) kill -HUP "$app_pid" ;;
    x_lost) kill -KILL "$xvfb_pid" ;;
    update) xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1 ;;
    esac
}

# finished : waits for the editor to exit, and for an update's new program to come up.
finished() {
    wait_gone "$app_pid" || fail "the window did not close"
    local code=0
    wait "$app_pid" || code=$?
    # Xlib ends the process with 1 once the server is gone.
    [ "$code" = 0 ] || { [ "$exit_kind" = x_lost ] && [ "$code" = 1 ]; } ||
        fail "the editor exited with $code"
    app_pid=""
    if [ "$exit_kind" = update ]; then
        for _ in $(seq 200); do
            new_pid=$(pgrep -f -x "$EXE --updated" || true)
            [ -n "$new_pid" ] && break
            sleep 0.05
        done
        [ -n "$new_pid" ] || fail "the new build was not started with --updated"
    fi
}

# answer BUTTON : clicks "Save", "Don't save" or "Cancel" in the question on screen.
answer() {
    local shot="${exit_kind}_${condition}_$(tr A-Z a-z <<<"$1" | tr -dc a-z)"
    wait_for_pixel "$shot" "${backdrop[@]}" != "$undimmed"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local area=("$win_x" $((win_y + 120)) "$WIDTH" $((HEIGHT - 160)))
    local x y w h
    case "$1" in
    Save) read -r x y w h <<<"$(wait_colour "$shot" "${area[@]}" "#E06C4C")" ;;
    *) # "Don't save" and "Cancel" share one fill, in that order.
        read -r x y w h <<<"$(wait_colour "$shot" "${area[@]}" "#B3D5FD")"
        [ "$1" = Cancel ] && x=$((x + w - 24))
        ;;
    esac
    xdotool mousemove $((x + 12)) $((y + h / 2)) click 1
}

# session_holds TEXT : some unsaved text of the session begins with TEXT.
session_holds() {
    grep -rqs --include='tab-*.txt' "^$1" "$APPDATA/TovrinNotepad/session" ||
        fail "the session does not hold '$1'"
}

unchanged() {
    cmp -s "$work/$1" "$2" || fail "$1 was written"
}

xdotool key --window "$window" ctrl+2
wait_title "*$second - Tovrin Notepad"
if [ "$exit_kind" = update ]; then
    # The bar comes once the check 4 s after the start has answered.
    for _ in $(seq 10); do
        screenshot update_bar
        [ "$(colour_box update_bar "${bar_band[@]}" "#E06C4C")" != none ] && break
        sleep 1
    done
    read -r bx by bw bh <<<"$(wait_colour update_bar "${bar_band[@]}" "#E06C4C")"
fi
screenshot "${exit_kind}_${condition}_edited"
undimmed=$(pixel_at "${exit_kind}_${condition}_edited" "${backdrop[@]}")
leave
if [ "$condition" = restore_on ]; then
    finished
    session_holds "B alpha"
    session_holds "A beta"
    unchanged a.txt "$work/a.before"
    unchanged b.txt "$work/second.before"
    if [ "$exit_kind" = update ]; then
        app_pid=$new_pid # the new build restores what the old one kept
        wait_window "*$second - Tovrin Notepad" >/dev/null
    fi
    echo "ok"
    exit 0
fi

if [ "$condition" = over_limit ]; then
    # a.txt is kept by the session: only the long text is asked about.
    answer Cancel
    wait_for_pixel "${exit_kind}_${condition}_kept" "${backdrop[@]}" = "$undimmed"
    kill -0 "$app_pid" || fail "Cancel closed the window"
    leave
    wait_title "*big.txt - Tovrin Notepad"
    answer Save
    finished
    [ "$(head -c 4 "$work/big.txt")" = "A zz" ] || fail "big.txt was not saved"
    [ "$(stat -c %s "$work/big.txt")" = $((64 * 1024 * 1024 + 2)) ] || fail "big.txt lost text"
    session_holds "B alpha"
    unchanged a.txt "$work/a.before"
    echo "ok"
    exit 0
fi

# Asked about in tab order, each tab made current as it is asked about.
wait_title "*a.txt - Tovrin Notepad"
answer Cancel
wait_for_pixel "${exit_kind}_${condition}_kept" "${backdrop[@]}" = "$undimmed"
kill -0 "$app_pid" || fail "Cancel closed the window"
wait_title "*a.txt - Tovrin Notepad"
xdotool key --window "$window" ctrl+2
wait_title "*b.txt - Tovrin Notepad" # both tabs are still there, both still edited
unchanged a.txt "$work/a.before"
unchanged b.txt "$work/second.before"
if [ "$exit_kind" = update ]; then
    # The bar says the update waits for the next start, and still offers the restart.
    wait_for_ink update_installed_message "$win_x" $((editor_y + 40)) 700 24
fi

leave
wait_title "*a.txt - Tovrin Notepad"
answer Save
printf 'B alpha\n' >"$work/a.expected"
wait_file "$work/a.txt" "$work/a.expected"
wait_title "*b.txt - Tovrin Notepad"
answer "Don't save"
finished
unchanged b.txt "$work/second.before"
echo "ok"
