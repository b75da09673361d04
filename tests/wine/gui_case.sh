# Sourced by the Wine cases that start the real exe in a window: a scratch folder ($work),
# a private Xvfb, and the clean-up that ends the exe, the case's wineserver and the display.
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
