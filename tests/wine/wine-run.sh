#!/usr/bin/env bash
# Runs a Windows program under Wine in the cross build's own prefix, which lives in the
# build cache and is created once. Used as the cross build's test emulator.
#   wine-run.sh PROGRAM ARGS...      the program under wine
#   wine-run.sh wineserver ARGS...   the prefix's wineserver (e.g. -k to end it)
# TOVRIN_WINE_PREFIX_NAME picks another prefix in the cache (default wine-prefix).
set -euo pipefail

cache=${TOVRIN_CACHE:-$HOME/.cache/tovrin-windows}
export WINEPREFIX=$cache/${TOVRIN_WINE_PREFIX_NAME:-wine-prefix}
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko: their installers would ask on first start and nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The marker is written only once the prefix is complete; a prefix without it is what an
# interrupted or failed start left behind, and is made again from nothing.
ready=$WINEPREFIX/.tovrin-ready
if [[ ! -f $ready ]]; then
    mkdir -p "$cache"
    (
        flock 9
        if [[ ! -f $ready ]]; then
            wineserver -k >/dev/null 2>&1 || true
            rm -rf "$WINEPREFIX"
            wineboot -i >/dev/null 2>&1
            wineserver -w
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

if [[ ${1:-} == wineserver ]]; then
    shift
    exec wineserver "$@"
fi
exec wine "$@"
