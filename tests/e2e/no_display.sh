# Without a display the window cannot start: exit code 1 and one "Error: " line on standard
# error, and no window state is left behind.
source "$(dirname "$0")/harness.sh"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$EXE" >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" = 1 ] || fail "exit code $code"
[ "$(wc -l <"$work/err")" = 1 ] || fail "standard error: $(cat "$work/err")"
grep -q '^Error: .' "$work/err" || fail "standard error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "standard output: $(cat "$work/out")"
echo "ok"
