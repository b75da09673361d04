#!/usr/bin/env bash
# The real exe's windowless roles under Wine: "--notepad-redirect on" writes the Debugger
# value of notepad.exe under HKLM and exits 0, "off" removes it and exits 0 also when there is
# nothing to remove, "--uninstall" with nothing installed exits 0, "--version" and "--help"
# reach a redirected standard output although the exe has no console of its own.
# Callers set EXE (tovrinnotepad.exe) and WINE_RUN (the Wine wrapper).
set -euo pipefail

key='HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Image File Execution Options\notepad.exe'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

role() {
    local code=0
    bash "$WINE_RUN" "$EXE" "$@" >/dev/null 2>&1 || code=$?
    echo "$code"
}

debugger() {
    bash "$WINE_RUN" reg query "$key" /v Debugger 2>/dev/null | tr -d '\r' | grep Debugger || true
}

[[ $(role --notepad-redirect on) == 0 ]] || fail "redirect on did not exit 0"
exe_name=$(basename "$EXE")
[[ $(debugger) == *REG_SZ*\"*\\$exe_name\"\ -z ]] || fail "Debugger value is '$(debugger)'"

[[ $(role --notepad-redirect off) == 0 ]] || fail "redirect off did not exit 0"
[[ -z $(debugger) ]] || fail "Debugger value left: $(debugger)"
[[ $(role --notepad-redirect off) == 0 ]] || fail "redirect off with nothing set did not exit 0"

[[ $(role --uninstall) == 0 ]] || fail "uninstall did not exit 0"

version=$(bash "$WINE_RUN" "$EXE" --version 2>/dev/null | tr -d '\r')
[[ $version =~ ^Tovrin\ Notepad\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
usage=$(bash "$WINE_RUN" "$EXE" --help 2>/dev/null | tr -d '\r')
[[ $usage == *"--notepad-redirect on|off"* && $usage == *TovrinNotepad* ]] ||
    fail "--help printed '$usage'"
echo "one-shot roles: ok"
