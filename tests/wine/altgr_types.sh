#!/usr/bin/env bash
# The real Windows exe under Wine with an X keyboard layout that has AltGr: left Ctrl held
# with the layout's Level3 shift (how Wine passes on the left Ctrl that Windows sends with
# AltGr) types the AltGr characters, also those Wine turns into control codes with Ctrl
# (German { } ~ @ \), and runs no chord (German AltGr+0 is no Reset zoom); left Ctrl with
# left Alt and S still saves all tabs, and plain Ctrl+0 still resets the zoom.
#   altgr_types.sh pl|de
# Callers set EXE (tovrinnotepad.exe), WINE_RUN (the Wine wrapper) and OUT (a folder for the
# screenshots).
set -euo pipefail
layout=${1:-pl}
case $layout in
pl) keys=(s n o) expected=$'\u015b\u0144\u00f3' ;;
de) keys=(7 0 plus q ssharp) expected=$'{}~@\\' ;;
*)
    echo "unknown layout: $layout" >&2
    exit 2
    ;;
esac

command -v setxkbmap >/dev/null && command -v xkbcomp >/dev/null || {
    echo "skipped: setxkbmap and xkbcomp (x11-xkb-utils) are missing"
    exit 77
}

export TOVRIN_WINE_PREFIX_NAME=${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}-altgr-$layout

source "$(dirname "${BASH_SOURCE[0]}")/gui_case.sh"

mkdir -p "$work/appdata/TovrinNotepad"
settings=$work/appdata/TovrinNotepad/settings.json
printf '{"restore_session": false, "check_updates": false, "zoom": 110}' >"$settings"
: >"$work/t.txt"
start_line="set APPDATA=$(windows_path "$work/appdata")&& $(windows_path "$EXE") t.txt"
bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
(cd "$work" && exec bash "$WINE_RUN" cmd.exe /c "$start_line") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

window=$(wait_title "t.txt - Tovrin Notepad")
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true

# The layout is compiled here and loaded once xdotool's own keyboard has sent a key: the server
# gives the core keyboard the map of the device that sends, so a map loaded earlier (or compiled
# by the server, which Xvfb sometimes leaves unloaded) is gone with the first xdotool key.
# Wine reads the new map when the server announces it.
for _ in 1 2; do
    xdotool key Shift_L
    setxkbmap -layout "$layout" -print | xkbcomp -w0 - "$DISPLAY"
done
sleep 0.5

for key in "${keys[@]}"; do
    xdotool keydown Control_L keydown ISO_Level3_Shift key "$key" \
        keyup ISO_Level3_Shift keyup Control_L
    sleep 0.2
done
xdotool key ctrl+alt+s # left Ctrl, left Alt: Save all
for _ in $(seq 50); do
    [[ -s $work/t.txt ]] && break
    sleep 0.1
done
sleep 0.5
import -window root "$OUT/wine_altgr_$layout.png"
[[ $(cat "$work/t.txt") == "$expected" ]] ||
    fail "t.txt holds $(xxd "$work/t.txt" | head -n 4), not $expected"
zoom() { grep -o '"zoom": *[0-9]*' "$settings" | grep -o '[0-9]*$'; }
[[ $(zoom) == 110 ]] || fail "the zoom is $(zoom) after the AltGr presses, not 110"

xdotool keydown Control_L key 0 keyup Control_L # Reset zoom
for _ in $(seq 50); do
    [[ $(zoom) == 100 ]] && break
    sleep 0.1
done
[[ $(zoom) == 100 ]] || fail "Ctrl+0 left the zoom at $(zoom)"
echo "ok"
