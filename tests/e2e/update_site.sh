# The update cases' web site: a local HTTPS server in place of the product's, which curl
# reaches through a proxy (https_proxy) that tunnels every connection to it, and trusts
# through CURL_CA_BUNDLE. Sourced after harness.sh.
server_pid=""
proxy_pid=""
new_pid=""
stop_helpers() {
    [ -n "$new_pid" ] && kill -KILL "$new_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    [ -n "$proxy_pid" ] && kill "$proxy_pid" 2>/dev/null || true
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

# start_update_site VERSION : serves a manifest of VERSION whose Linux build is
# $site/releases/tovrinnotepad-new: the program itself with bytes after its end, so that it
# runs and can be told from the old one.
start_update_site() {
    site="$work/site"
    mkdir -p "$site/releases"
    openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=tovrinnotepad.org" \
        -addext "subjectAltName=DNS:tovrinnotepad.org" \
        -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
    cp "$EXE" "$site/releases/tovrinnotepad-new"
    printf 'new build\n' >>"$site/releases/tovrinnotepad-new"
    local digest
    digest=$(sha256sum "$site/releases/tovrinnotepad-new" | cut -d' ' -f1)
    cat >"$site/version.json" <<JSON
{"version": "$1", "notes": "Faster find.",
 "windows": {"file": "releases/TovrinNotepad.exe", "sha256": "00"},
 "linux": {"file": "releases/tovrinnotepad-new", "sha256": "$digest"}}
JSON
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    (cd "$site" && exec python3 "$here/../update/https_server.py" "$work/port" "$work/cert.pem" "$work/key.pem" \
        2>/dev/null) &
    server_pid=$!
    for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
    [ -f "$work/port" ] || fail "the server did not start"
    python3 "$here/connect_proxy.py" "$work/proxy-port" "$(cat "$work/port")" 2>/dev/null &
    proxy_pid=$!
    for _ in $(seq 100); do [ -f "$work/proxy-port" ] && break; sleep 0.05; done
    [ -f "$work/proxy-port" ] || fail "the proxy did not start"
    export https_proxy="http://127.0.0.1:$(cat "$work/proxy-port")" CURL_CA_BUNDLE="$work/cert.pem"
    unset no_proxy NO_PROXY
}
