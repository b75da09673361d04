# Sourced by the Wine cases that show windows: start_private_xvfb starts an Xvfb of their own
# (its process in $xvfb_pid, for the case's clean-up) and makes it DISPLAY. Needs $work and fail.
start_private_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.05
    done
    [[ -s $work/display ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
}
