#!/bin/sh
# Runs a Windows program under Wine, quietly, in the given prefix, which is
# made on first use (some seconds; once, however many tests start at once).
# Usage: wine-run.sh PREFIX [PROGRAM [ARGUMENT]...]
# Without a program it only makes the prefix.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all                 # Wine's own diagnostics would mix with the program's stderr
export WINEDLLOVERRIDES="mscoree,mshtml="  # console programs need neither .NET nor a browser engine
export LC_ALL=C.UTF-8                 # Wine reads the Unix words in the locale's encoding
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    flock "$prefix/.lock" sh -c 'test -f "$WINEPREFIX/system.reg" || { wineboot --init && wineserver --wait; }' >/dev/null 2>&1
fi
[ $# -eq 0 ] && exit 0
exec wine "$@"
