# "--help" and "--version" print to standard output and exit 0 without opening a window (no
# display is given, so a window would fail); a file of that name opens as "./--help".
source "$(dirname "$0")/harness.sh"

# windowless SWITCH : runs the editor with SWITCH and no display; its output lands in $work/out.
windowless() {
    local code=0
    (cd "$work" && timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$EXE" "$1") \
        >"$work/out" 2>"$work/err" || code=$?
    [ "$code" = 0 ] || fail "$1: exit code $code: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$1: standard error: $(cat "$work/err")"
}

windowless --version
grep -qxE 'Tovrin Notepad [0-9]+\.[0-9]+\.[0-9]+' "$work/out" || fail "--version printed: $(cat "$work/out")"
[ "$(wc -l <"$work/out")" = 1 ] || fail "--version printed: $(cat "$work/out")"

windowless --help
for expected in 'Usage: tovrinnotepad \[--new-window\] \[FILE\.\.\.\]' '  --new-window ' \
    '  --uninstall ' '  --help ' '  --version ' "  $APPDATA/TovrinNotepad\$"; do
    grep -q -- "$expected" "$work/out" || fail "--help lacks '$expected': $(cat "$work/out")"
done
[ ! -e "$work/--help" ] || fail "--help made a file"

printf 'a file named like a switch\n' >"$work/--help"
start_xvfb
start_app ./--help
window=$(wait_window "--help - Tovrin Notepad")
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
