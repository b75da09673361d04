# The whole update on a copy of the real program: the automatic check at start finds a newer
# version on a local HTTPS server (curl is pointed at it through its own configuration file
# and trusts its certificate through CURL_CA_BUNDLE), the update bar offers it, "Update and
# restart" swaps the new build in, the window closes and the new build starts with
# "--updated", shows the notice and removes the old copy.
source "$(dirname "$0")/harness.sh"
server_pid=""
new_pid=""
stop_helpers() {
    [ -n "$new_pid" ] && kill -KILL "$new_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    cleanup
}
trap stop_helpers EXIT

# wait_gone PID : waits up to 10 s for the process to end; whether it did.
wait_gone() {
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    return 1
}

site="$work/site"
mkdir -p "$site/releases" "$work/install" "$work/curl"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=tovrinnotepad.org" \
    -addext "subjectAltName=DNS:tovrinnotepad.org" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
# The new build: the same program with bytes after its end, so that it runs and can be told
# from the old one.
cp "$EXE" "$site/releases/tovrinnotepad-new"
printf 'new build\n' >>"$site/releases/tovrinnotepad-new"
digest=$(sha256sum "$site/releases/tovrinnotepad-new" | cut -d' ' -f1)
cat >"$site/version.json" <<JSON
{"version": "9.9.9", "notes": "Faster find.",
 "windows": {"file": "releases/TovrinNotepad.exe", "sha256": "00"},
 "linux": {"file": "releases/tovrinnotepad-new", "sha256": "$digest"}}
JSON
(cd "$site" && exec python3 "$(dirname "$0")/../update/https_server.py" "$work/port" \
    "$work/cert.pem" "$work/key.pem" 2>/dev/null) &
server_pid=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
[ -f "$work/port" ] || fail "the server did not start"
echo "connect-to = tovrinnotepad.org:443:127.0.0.1:$(cat "$work/port")" >"$work/curl/.curlrc"
export CURL_HOME="$work/curl" CURL_CA_BUNDLE="$work/cert.pem"

cp "$EXE" "$work/install/tovrinnotepad"
EXE="$work/install/tovrinnotepad"
start_xvfb
start_app
window=$(wait_window "Untitled - Tovrin Notepad")
window_origin "$window"
# The bar's accent button, under the menu bar, once the check (4 s after start) has answered.
bar_band=($((win_x)) $((editor_y)) 1000 40)
for _ in $(seq 10); do
    screenshot update_bar
    [ "$(colour_box update_bar "${bar_band[@]}" "#E06C4C")" != none ] && break
    sleep 1
done
button=$(wait_colour update_bar "${bar_band[@]}" "#E06C4C")
read -r bx by bw bh <<<"$button"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1

# The old window closes by itself; the new program comes up with the notice.
wait_gone "$app_pid" || fail "the old window did not close"
wait "$app_pid" || fail "the old program exited with $?"
app_pid=""
cmp -s "$EXE" "$site/releases/tovrinnotepad-new" || fail "the new build is not in place"
[ -x "$EXE" ] || fail "the new build lost its mode"
for _ in $(seq 200); do
    new_pid=$(pgrep -f -x "$EXE --updated" || true)
    [ -n "$new_pid" ] && break
    sleep 0.05
done
[ -n "$new_pid" ] || fail "the new build was not started with --updated"
app_pid=$new_pid
new_window=$(wait_window "Untitled - Tovrin Notepad")
wait_for_ink update_restarted "${notice_area[@]}"
[ -e "$work/install/tovrinnotepad.old" ] && fail "the old copy is still there"
"$X11_CLOSE" "$new_window"
wait_gone "$new_pid" || fail "the new build did not exit after the close request"
new_pid=""
app_pid=""
echo "ok"
