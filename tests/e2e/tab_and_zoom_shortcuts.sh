# The tab and zoom chords typed on the real keyboard path: new tab, next tab, close tab show in
# the title; the zoom chords are in settings.json as soon as they were handled.
source "$(dirname "$0")/harness.sh"
start_xvfb
printf 'hello\r\n' >"$work/a.txt"
start_app a.txt
window=$(wait_window "a.txt - Tovrin Notepad")
xdotool windowfocus --sync "$window"
settings="$APPDATA/TovrinNotepad/settings.json"

# key_until CHORD CHECK... : presses the chord and waits until the check holds.
key_until() {
    local chord=$1
    shift
    xdotool key --window "$window" "$chord"
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    fail "after $chord: $*"
}
titled() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
zoom_is() { grep -qx "  \"zoom\": $1," "$settings" 2>/dev/null; }

key_until ctrl+n titled "Untitled - Tovrin Notepad"
key_until ctrl+Tab titled "a.txt - Tovrin Notepad"
key_until ctrl+shift+Tab titled "Untitled - Tovrin Notepad"
key_until ctrl+1 titled "a.txt - Tovrin Notepad"
key_until ctrl+w titled "Untitled - Tovrin Notepad"
key_until ctrl+plus zoom_is 110
key_until ctrl+equal zoom_is 125
key_until ctrl+minus zoom_is 110
key_until ctrl+0 zoom_is 100
close_and_wait "$window"
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
