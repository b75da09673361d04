#!/usr/bin/env bash
# The real save dialog under Wine in a private Xvfb: it opens, shows the suggested name
# (screenshot in OUT), and Escape ends it as a cancel.
# Callers set PROBE (the exe that shows the dialog and prints its answer), WINE_RUN (the
# Wine wrapper) and OUT (a folder for the screenshot).
set -euo pipefail

# A prefix of its own: Wine ties a prefix's desktop to the X display of its first window,
# and the smoke test ends the wineserver of its own prefix when it starts.
export TOVRIN_WINE_PREFIX_NAME=${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}-dialog

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
    [[ -n $probe_pid ]] && kill "$probe_pid" 2>/dev/null || true
    bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/probe.out ]] && sed 's/^/  probe: /' "$work/probe.out" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
mkdir -p "$work/start"
bash "$WINE_RUN" "$PROBE" "Z:$(tr / '\\' <<<"$work/start")" >"$work/probe.out" 2>/dev/null &
probe_pid=$!

window=""
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "^Save" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && break
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe exited before a dialog appeared"
    sleep 0.1
done
[[ -n $window ]] ||
    fail "no save dialog; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
sleep 1
import -window root "$OUT/wine_save_dialog.png"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
for _ in $(seq 100); do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$probe_pid" 2>/dev/null && fail "Escape did not end the dialog"
wait "$probe_pid" || fail "the probe failed"
probe_pid=""
[[ $(tr -d '\r' <"$work/probe.out") == cancelled ]] || fail "the answer is not a cancel"
echo "ok"
