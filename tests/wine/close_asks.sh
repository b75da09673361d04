#!/usr/bin/env bash
# The real Windows exe under Wine: with restore_session off, a way out on an edited file asks
# "Save changes?"; "Cancel" keeps the window and the edit, and "Save" at the next close writes
# the file and lets the window go with exit code 0.
#   close_asks.sh [title-bar|end-session]
# title-bar (the default) is the title bar's close; end-session is the end of the user's
# session (wineboot --end-session), which the program answers "not yet" and then asks.
# Callers set EXE (tovrinnotepad.exe), WINE_RUN (the Wine wrapper), OUT (a folder for the
# screenshots) and TOVRIN_X11_CLOSE (the helper that sends WM_DELETE_WINDOW to a window id).
set -euo pipefail
way=${1:-title-bar}

if [[ -z ${TOVRIN_X11_CLOSE:-} || ! -x $TOVRIN_X11_CLOSE ]]; then
    echo "skipped: TOVRIN_X11_CLOSE does not name the close helper"
    exit 77
fi

# A prefix of its own: Wine ties a prefix's desktop to the X display of its first window.
export TOVRIN_WINE_PREFIX_NAME=${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}-close-$way

source "$(dirname "${BASH_SOURCE[0]}")/gui_case.sh"
pixel() { convert "$OUT/$1.png" -format "#%[hex:p{$2,$3}]" info: | cut -c1-7; }

mkdir -p "$work/appdata/TovrinNotepad"
printf '{"restore_session": false, "check_updates": false}' \
    >"$work/appdata/TovrinNotepad/settings.json"
printf 'kept\r\n' >"$work/a.txt"
cp "$work/a.txt" "$work/a.before"
start_line="set APPDATA=$(windows_path "$work/appdata")&& $(windows_path "$EXE") a.txt"
bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
(cd "$work" && exec bash "$WINE_RUN" cmd.exe /c "$start_line") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

window=$(wait_title "a.txt - Tovrin Notepad")
eval "$(xdotool getwindowgeometry --shell "$window")"
backdrop=($((X + 800)) $((Y + 20))) # the tab strip, dimmed while a question is open
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" ctrl+Home
xdotool type --window "$window" --delay 30 "edit "
wait_title "*a.txt - Tovrin Notepad" >/dev/null
sleep 0.5
import -window root "$OUT/wine_${way}_edited.png"
undimmed=$(pixel wine_${way}_edited "${backdrop[@]}")

# wait_backdrop NAME = | != : screenshots until the backdrop is (=) or is not (!=) undimmed.
wait_backdrop() {
    local seen=""
    for _ in $(seq 100); do
        import -window root "$OUT/$1.png"
        seen=$(pixel "$1" "${backdrop[@]}")
        [ "$seen" "$2" "$undimmed" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the exe exited: the close did not ask"
        sleep 0.2
    done
    fail "$1: the backdrop is $seen"
}

# click_button NAME COLOUR LAST : clicks the first (or with LAST=1 the last) button of the
# question drawn in COLOUR: the accent for "Save", the plain fill for "Don't save" and "Cancel".
click_button() {
    local box x y w h
    box=$(convert "$OUT/$1.png" -crop "${WIDTH}x$((HEIGHT - 160))+$X+$((Y + 120))" +repage \
        -fill black +opaque "$2" -fill white -opaque "$2" -bordercolor black -border 1 -trim \
        -format '%w %h %X %Y' info:)
    read -r w h x y <<<"$box"
    [[ $w -gt 1 ]] || fail "$1: no button of $2"
    x=$((X + x - 1 + 12))
    [[ $3 == 1 ]] && x=$((x + w - 24))
    xdotool mousemove "$x" $((Y + 120 + y - 1 + h / 2)) click 1
}

case $way in
title-bar) "$TOVRIN_X11_CLOSE" "$window" ;;
end-session) bash "$WINE_RUN" wineboot --end-session >/dev/null 2>&1 & ;;
*) fail "unknown way out: $way" ;;
esac
wait_backdrop wine_${way}_question !=
click_button wine_${way}_question "#B3D5FD" 1 # Cancel
wait_backdrop wine_${way}_cancelled =
wait_title "*a.txt - Tovrin Notepad" >/dev/null
cmp -s "$work/a.txt" "$work/a.before" || fail "Cancel wrote the file"

"$TOVRIN_X11_CLOSE" "$window"
wait_backdrop wine_${way}_asked_again !=
click_button wine_${way}_asked_again "#E06C4C" 0 # Save
wait_exit "Save"
[[ $(cat "$work/a.txt") == $'edit kept\r' ]] || fail "a.txt holds $(xxd "$work/a.txt")"
echo "ok"
