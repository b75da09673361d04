#!/usr/bin/env bash
# The real Windows exe under Wine in a private Xvfb: it opens the file it is given, shows it
# in the title, renders, draws typed text with the font built into it (a Wine prefix has no
# Windows fonts), follows Windows from light to dark while it runs, ends with exit code
# 0 on a close request and leaves settings.json in its own APPDATA with the default layout.
# Wine has no spell checking service: a misspelled word typed into the .txt file gets no
# underline, and nothing is said about it.
# Callers set EXE (tovrinnotepad.exe), THEME_BROADCAST (the exe that announces a theme
# change), WINE_RUN (the Wine wrapper), OUT (a folder for the screenshots) and
# TOVRIN_X11_CLOSE (the helper that sends WM_DELETE_WINDOW to a window id; tools/windows-cross.sh
# test builds one when the variable is unset).
set -euo pipefail

if [[ -z ${TOVRIN_X11_CLOSE:-} || ! -x $TOVRIN_X11_CLOSE ]]; then
    echo "skipped: TOVRIN_X11_CLOSE does not name the close helper"
    exit 77
fi

# A prefix of its own: Wine ties a prefix's desktop to the X display of the first window
# opened in it, and the unit tests share theirs without any display. Named after the caller's
# prefix, so runs from different worktrees never share one (and never end each other's
# wineserver).
export TOVRIN_WINE_PREFIX_NAME=${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}-gui

source "$(dirname "${BASH_SOURCE[0]}")/gui_case.sh"

# set_apps_light_theme 0|1 : the switch of Windows' colour settings that apps follow.
set_apps_light_theme() {
    bash "$WINE_RUN" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "could not set AppsUseLightTheme"
}

# wait_pixel NAME COLOUR : takes screenshots until the middle of the window has that colour.
# The first frames under Wine and llvmpipe take a moment.
wait_pixel() {
    local colour=""
    for _ in $(seq 100); do
        import -window root "$OUT/$1.png"
        colour=$(convert "$OUT/$1.png" -format '#%[hex:p{640,400}]' info: | cut -c1-7)
        [[ $colour == "$2" ]] && return 0
        sleep 0.2
    done
    fail "$1: the middle of the window is $colour, not $2"
}

# Wine sets APPDATA from the prefix's user profile, whatever the Unix environment says, so
# cmd.exe sets it for the exe instead. cmd waits for the exe and passes its exit code on.
mkdir -p "$work/appdata"
printf 'hello from Wine\r\n' >"$work/a.txt"
start_line="set APPDATA=$(windows_path "$work/appdata")&& $(windows_path "$EXE") a.txt"

# A display-less wineserver left over from another run would own the desktop: start afresh.
bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
set_apps_light_theme 1
(cd "$work" && exec bash "$WINE_RUN" cmd.exe /c "$start_line") >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

window=$(wait_title "a.txt - Tovrin Notepad")

wait_pixel wine_smoke "#FFFFFF"

# ink_width NAME X Y W H : how wide the ink is in that part of a screenshot (0 when none).
ink_width() {
    local box
    box=$(convert "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz 10% -trim -format '%w' info: 2>/dev/null || true)
    [[ -z $box || $box == 1 ]] && box=0
    echo "$box"
}
eval "$(xdotool getwindowgeometry --shell "$window")"
editor_y=$((Y + 59)) # below the tab strip and the menu bar
before=$(ink_width wine_smoke "$((X + 5))" "$((editor_y + 1))" 500 16)
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" ctrl+Home
xdotool type --window "$window" --delay 30 "typed undr Wine"
for _ in $(seq 100); do
    xdotool search --name "^\\*a.txt - Tovrin Notepad\$" >/dev/null 2>&1 && break
    sleep 0.1
done
# The title may change a frame before the text shows.
for _ in $(seq 100); do
    import -window root "$OUT/wine_typed.png"
    after=$(ink_width wine_typed "$((X + 5))" "$((editor_y + 1))" 500 16)
    [[ $after -gt $((before + 100)) ]] && break
    sleep 0.1
done
[[ $after -gt $((before + 100)) ]] ||
    fail "the typed text is not drawn: the first row's ink is $before wide, then $after"
red=$(convert "$OUT/wine_typed.png" -crop "500x22+$((X + 5))+$editor_y" +repage -fuzz 25% \
    -fill black +opaque "#D42020" -fill white -opaque "#D42020" -format '%[fx:int(mean*w*h+0.5)]' info:)
[[ $red == 0 ]] || fail "$red pixels of the spelling error colour under Wine, which has no checker"

set_apps_light_theme 0
bash "$WINE_RUN" "$THEME_BROADCAST" || fail "the theme change could not be announced"
wait_pixel wine_dark "#1E1F22"

"$TOVRIN_X11_CLOSE" "$window"
wait_exit "the close request"

settings="$work/appdata/TovrinNotepad/settings.json"
[[ -f $settings ]] || fail "no settings.json in APPDATA\\TovrinNotepad"
[[ $(head -n 1 "$settings") == "{" ]] || fail "settings.json does not start with a lone {"
expected_keys="theme font font_size zoom word_wrap line_numbers status_bar highlight_line
show_whitespace tab_width tabs_as_spaces auto_indent caret_blink restore_session check_updates
new_file_encoding new_file_eol recent last_update_check skipped_version spell_check"
keys=$(sed -n 's/^  "\([a-z_]*\)":.*/\1/p' "$settings" | tr '\n' ' ')
[[ $(echo $keys) == $(echo $expected_keys) ]] ||
    fail "settings.json keys are: $keys"
echo "ok"
