# Sourced by the Wine cases that start the real exe in a window: a scratch folder ($work),
# a private Xvfb, the clean-up that ends the exe, the case's wineserver and the display, and
# the wait for a window by its title.
# Callers set WINE_RUN and TOVRIN_WINE_PREFIX_NAME first; the exe's process goes in $app_pid,
# its standard error in $work/app.err, which fail shows.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    bash "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/app.err ]] && sed 's/^/  exe: /' "$work/app.err" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
start_private_xvfb

# windows_path PATH : the path as the exe sees it under Wine.
windows_path() { echo "Z:$(tr / '\\' <<<"$1")"; }

# wait_title TITLE : the window id, once a window has exactly that title.
wait_title() {
    local id=""
    for _ in $(seq 600); do
        id=$(xdotool search --name "^$(sed 's/[][\.*^$]/\\&/g' <<<"$1")\$" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && { echo "$id"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || fail "the exe exited while waiting for '$1'"
        sleep 0.1
    done
    fail "no window titled '$1'; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}

# wait_exit AFTER : waits for the exe to end after AFTER and fails unless its exit code is 0.
# (Not in a subshell: only this shell can wait for the exe.)
wait_exit() {
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the exe did not exit after $1"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    [[ $code == 0 ]] || fail "exit code $code"
}
