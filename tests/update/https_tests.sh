#!/bin/bash
# Runs the update's HTTPS tests against a local server with a certificate made here.
# $1: the test binary, $2: the server script.
set -euo pipefail
binary=$1
server_script=$2
work=$(mktemp -d)
server_pid=
cleanup() {
    if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; fi
    rm -rf -- "$work"
}
trap cleanup EXIT

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
mkdir "$work/site"
(cd "$work/site" && exec python3 "$server_script" "$work/port" "$work/cert.pem" "$work/key.pem" \
    2>/dev/null) &
server_pid=$!
for _ in $(seq 100); do [[ -f $work/port ]] && break; sleep 0.05; done
[[ -f $work/port ]] || { echo "the server did not start"; exit 1; }

CURL_CA_BUNDLE="$work/cert.pem" \
TOVRIN_TEST_SITE="https://127.0.0.1:$(cat "$work/port")" \
TOVRIN_TEST_SITE_FOLDER="$work/site" \
    "$binary"
