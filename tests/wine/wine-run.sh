#!/usr/bin/env bash
# Runs a Windows program under Wine in the cross build's own prefix, which lives in the
# build cache and is created once. Used as the cross build's test emulator.
set -euo pipefail

cache=${TOVRIN_CACHE:-$HOME/.cache/tovrin-windows}
export WINEPREFIX=$cache/wine-prefix
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko: their installers would ask on first start and nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$cache"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/system.reg ]]; then
            wineboot -i >/dev/null 2>&1
            wineserver -w
        fi
    ) 9>"$cache/wine-prefix.lock"
fi

exec wine "$@"
