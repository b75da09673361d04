#!/usr/bin/env bash
# The hand-off between two Windows processes over winsock: one serves, a second hands a file
# over; the first prints what it took and removes its port file when its server ends.
# Callers set PROBE (hand_off_probe.exe) and WINE_RUN (the Wine wrapper).
set -euo pipefail

work=$(mktemp -d)
serve_pid=""
cleanup() {
    [[ -n $serve_pid ]] && kill "$serve_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $work/serve.out ]] && sed 's/^/  server: /' "$work/serve.out" >&2
    exit 1
}

windows_path() {
    printf 'Z:%s' "$(tr / '\\' <<<"$1")"
}

mkdir -p "$work/data"
printf 'text\r\n' >"$work/a.txt"
data=$(windows_path "$work/data")
port_file="$work/data/instance.port"

bash "$WINE_RUN" "$PROBE" serve "$data" >"$work/serve.out" 2>/dev/null &
serve_pid=$!
for _ in $(seq 600); do
    [[ -s $port_file ]] && break
    kill -0 "$serve_pid" 2>/dev/null || fail "the server exited before writing its port file"
    sleep 0.1
done
[[ -s $port_file ]] || fail "no port file"

sent=$(bash "$WINE_RUN" "$PROBE" send "$data" "$(windows_path "$work/a.txt")" 2>/dev/null | tr -d '\r') ||
    fail "the second process was refused: $sent"
[[ $sent == accepted ]] || fail "the second process printed '$sent'"

wait "$serve_pid" || fail "the server exited with $?"
serve_pid=""
received=$(tr -d '\r' <"$work/serve.out")
expected="$(windows_path "$work/a.txt")
port file removed"
[[ ${received,,} == "${expected,,}" ]] || fail "the server printed '$received', not '$expected'"
echo "ok"
