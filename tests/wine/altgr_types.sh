#!/usr/bin/env bash
# The real Windows exe under Wine with an X keyboard layout that has AltGr: left Ctrl held
# with the layout's Level3 shift (how Wine passes on the left Ctrl that Windows sends with
# AltGr) types the AltGr characters, and left Ctrl with left Alt and S still saves all tabs.
#   altgr_types.sh pl|de
# Callers set EXE (tovrinnotepad.exe), WINE_RUN (the Wine wrapper) and OUT (a folder for the
# screenshots).
set -euo pipefail
layout=${1:-pl}
case $layout in
pl) keys=(s n o) expected=$'\u015b\u0144\u00f3' ;;
de) keys=(7 0 plus) expected='{}~' ;;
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
printf '{"restore_session": false, "check_updates": false}' \
    >"$work/appdata/TovrinNotepad/settings.json"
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
echo "ok"
