# Sourced by the start-up benchmarks: a scratch folder $work with the editor's own APPDATA, and
# a private Xvfb as DISPLAY, both gone when the script ends. (-noreset: a client that connects
# just as the last one left would find the server resetting.) A script that keeps an editor
# running names its process in $running, which the exit ends too.
work=$(mktemp -d)
export APPDATA="$work/appdata"
mkdir -p "$APPDATA"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
running=""
trap 'kill $running $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
