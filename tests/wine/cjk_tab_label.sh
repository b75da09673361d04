#!/usr/bin/env bash
# The real Windows exe under Wine draws a Japanese file name in its tab with the Windows
# fallback files. A Wine prefix has no Windows fonts, so the per-user font folder under
# LOCALAPPDATA gets DejaVu Sans as the interface font (segoeui.ttf) and Noto Sans CJK as the
# Chinese fallback (msyh.ttc). The label must differ from one of real replacement characters,
# which is what it showed without fallbacks.
# Callers set EXE, WINE_RUN, OUT and TOVRIN_X11_CLOSE as for smoke.sh.
set -euo pipefail

if [[ -z ${TOVRIN_X11_CLOSE:-} || ! -x $TOVRIN_X11_CLOSE ]]; then
    echo "skipped: TOVRIN_X11_CLOSE does not name the close helper"
    exit 77
fi
interface_font=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')
cjk_font=$(fc-match -f '%{file}' 'Noto Sans CJK JP')
if [[ $interface_font != *DejaVuSans.ttf || $cjk_font != *NotoSansCJK-Regular.ttc ]]; then
    echo "skipped: needs fonts-dejavu-core and fonts-noto-cjk"
    exit 77
fi

# smoke.sh's prefix, which ties its desktop to one display at a time (see the RESOURCE_LOCK).
export TOVRIN_WINE_PREFIX_NAME=${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}-gui

source "$(dirname "${BASH_SOURCE[0]}")/gui_case.sh"

fonts=$work/local/Microsoft/Windows/Fonts
mkdir -p "$work/appdata" "$fonts"
ln -s "$interface_font" "$fonts/segoeui.ttf"
ln -s "$cjk_font" "$fonts/msyh.ttc"
japanese=$'\u65E5\u672C\u8A9E.txt'
replacement=$'\uFFFD\uFFFD\uFFFD.txt'
for name in "$japanese" "$replacement" a.txt; do
    printf 'x\r\n' >"$work/$name"
done
# Wine reads the Unix command line as UTF-8 in this locale.
export LC_ALL=C.UTF-8
start_line="set APPDATA=$(windows_path "$work/appdata")&& set LOCALAPPDATA=$(windows_path "$work/local")&& $(windows_path "$EXE") $japanese $replacement a.txt"

bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
# Light, so that dark pixels are ink.
bash "$WINE_RUN" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
    /v AppsUseLightTheme /t REG_DWORD /d 1 /f >/dev/null 2>&1 || fail "could not set AppsUseLightTheme"
(cd "$work" && exec bash "$WINE_RUN" cmd.exe /c "$start_line") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

window=$(wait_title "a.txt - Tovrin Notepad")
eval "$(xdotool getwindowgeometry --shell "$window")"

# Tabs are 220 points apart from x = 6 and their labels start 12 in.
label() {
    convert "$OUT/wine_tab_labels.png" -crop "150x22+$((X + 6 + 220 * $1 + 12))+$((Y + 10))" +repage \
        "$OUT/wine_tab_labels_$1.png"
}
drawn=false
for _ in $(seq 100); do
    import -window root "$OUT/wine_tab_labels.png"
    label 0
    label 1
    if [[ $(compare -metric AE "$OUT/wine_tab_labels_0.png" "$OUT/wine_tab_labels_1.png" null: 2>&1 || true) != 0 ]]; then
        drawn=true
        break
    fi
    sleep 0.2
done
$drawn || fail "the Japanese tab label draws replacement characters (wine_tab_labels_0.png)"
ink=$(convert "$OUT/wine_tab_labels_0.png" -colorspace Gray -threshold 50% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
[[ $ink -ge 30 ]] || fail "the Japanese tab label shows only $ink dark pixels"

"$TOVRIN_X11_CLOSE" "$window"
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
echo "ok"
