#!/usr/bin/env bash
# The real save dialog under Wine in a private Xvfb: it opens with the suggested name
# (screenshot in OUT), Escape ends it as a cancel, and a bare name typed over the suggestion
# comes back in the start folder with the default extension.
# Callers set PROBE (the exe that shows the dialog and prints its answer), WINE_RUN (the
# Wine wrapper) and OUT (a folder for the screenshot).
set -euo pipefail

# A prefix of its own: Wine ties a prefix's desktop to the X display of its first window,
# and the smoke test ends the wineserver of its own prefix when it starts.
export TOVRIN_WINE_PREFIX_NAME=${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}-dialog

source "$(dirname "${BASH_SOURCE[0]}")/gui_case.sh"

bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
mkdir -p "$work/start"
start_folder=$(windows_path "$work/start")

# show_dialog : starts the probe and leaves the dialog's window id in $window.
show_dialog() {
    bash "$WINE_RUN" "$PROBE" "$start_folder" >"$work/probe.out" 2>"$work/app.err" &
    app_pid=$!
    window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name "^Save" 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && break
        kill -0 "$app_pid" 2>/dev/null || fail "the probe exited before a dialog appeared"
        sleep 0.1
    done
    [[ -n $window ]] ||
        fail "no save dialog; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    sleep 1
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# answer_after KEYS... : leaves in $answer what the probe printed once the keys were pressed
# in the dialog. (Not in a subshell: only this shell can wait for the probe.)
answer_after() {
    xdotool key --window "$window" "$@"
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the dialog stayed after: $*"
    wait "$app_pid" || fail "the probe failed"
    app_pid=""
    answer=$(tr -d '\r' <"$work/probe.out")
}

show_dialog
import -window root "$OUT/wine_save_dialog.png"
answer_after Escape
[[ $answer == cancelled ]] || fail "Escape gave '$answer', not a cancel"

# A bare name typed over the suggestion is saved in the start folder with the default
# extension.
show_dialog
xdotool key --window "$window" End shift+Home
xdotool type --window "$window" --delay 30 "note"
expected="$start_folder\\note.txt"
answer_after Return
[[ ${answer,,} == "${expected,,}" ]] || fail "the typed name gave '$answer', not '$expected'"
echo "ok"
