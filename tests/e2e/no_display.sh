# Without a display the window cannot start: exit code 1 and one "Error: " line on standard
# error, at once. Nothing forces a video driver here, so what is tested is SDL's own choice:
# it must not fall back to a driver that shows nothing and run invisibly for ever. A driver
# asked for by name is still used, even one that shows nothing.
source "$(dirname "$0")/harness.sh"

# A login session's runtime folder without a Wayland compositor in it (without one, libwayland
# complains on standard error before SDL moves on).
runtime="$work/runtime"
mkdir -m 700 "$runtime"

# A display number no X server answers on.
unserved_display() {
    local n
    for n in $(shuf -i 5000-5999 -n 50); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo ":$n"
            return 0
        fi
    done
    fail "no free display number"
}

# refused LABEL ENV-ARGUMENTS... : starting the editor in that environment fails as it should.
refused() {
    local label=$1 code=0
    shift
    timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" XDG_RUNTIME_DIR="$runtime" "$EXE" \
        >"$work/out" 2>"$work/err" || code=$?
    [ "$code" != 124 ] || fail "$label: still running after 10 s"
    [ "$code" = 1 ] || fail "$label: exit code $code"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$label: standard error: $(cat "$work/err")"
    grep -q '^Error: .' "$work/err" || fail "$label: standard error: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$label: standard output: $(cat "$work/out")"
}

refused "no DISPLAY" -u DISPLAY
refused "DISPLAY without a server" DISPLAY="$(unserved_display)"

# SIGTERM reaches SDL as a quit request: a window that did come up closes normally and writes
# its settings on the way out.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" SDL_VIDEODRIVER=offscreen "$EXE" \
    >"$work/out" 2>"$work/err" &
app_pid=$!
# SDL catches SIGTERM once its video is up; a signal sent before that would end the process.
for _ in $(seq 200); do
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$app_pid/status" 2>/dev/null || true)
    [ -n "$mask" ] && (((16#$mask >> 14) & 1)) && break
    sleep 0.05
done
kill -0 "$app_pid" 2>/dev/null || fail "the offscreen driver asked for by name was refused: $(cat "$work/err")"
kill -TERM "$app_pid"
code=0
wait "$app_pid" || code=$?
app_pid=""
[ "$code" = 0 ] || fail "offscreen: exit code $code: $(cat "$work/err")"
[ -f "$APPDATA/TovrinNotepad/settings.json" ] || fail "offscreen: no settings written at exit"
echo "ok"
