#!/usr/bin/env bash
# Makes the .deb with cpack, checks what it holds, unpacks it with dpkg-deb
# into a folder and completes from the unpacked bash script, with the
# unpacked rook first on PATH. Exits 77 (skipped) where dpkg-deb is missing.
# Usage: check_deb.sh BUILD_DIR CPACK COMPLETE_BASH
set -euo pipefail
build=$1
cpack=$2
complete_bash=$3
if ! command -v dpkg-deb >/dev/null; then
    echo "skipped: dpkg-deb is not installed"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../gen/tally.sh"

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    report 0 "cpack makes the package" success failure
    finish
fi
debs=("$scratch"/out/*.deb)
check "cpack makes one .deb" test ${#debs[@]} -eq 1 -a -f "${debs[0]}"
deb=${debs[0]}

want='usr/bin/rook
usr/share/bash-completion/completions/rook
usr/share/fish/vendor_completions.d/rook.fish
usr/share/man/man1/rook.1.gz
usr/share/zsh/vendor-completions/_rook'
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort)
if [[ $got == "$want" ]]; then report 1 "the package holds rook and its files, each where Debian looks"
else report 0 "the package holds rook and its files, each where Debian looks" "$(echo $want)" "$(echo $got)"; fi
check "the package is named rook" test "$(dpkg-deb -f "$deb" Package)" = rook

root=$scratch/root
dpkg-deb -x "$deb" "$root"
check "the unpacked rook runs" grep -qx 'rook [0-9.]*' <("$root/usr/bin/rook" --version)
check "the man page is compressed roff" grep -q '^\.TH ' <(gzip -dc "$root/usr/share/man/man1/rook.1.gz")

completes() {  # what, line, want: the candidates, one line
    local got
    got=$(PATH="$root/usr/bin:$PATH" bash --norc --noprofile -c \
        'source "$1" && source "$2" && complete_line "$3"' bash \
        "$root/usr/share/bash-completion/completions/rook" "$complete_bash" "$2" 2>&1 | tr '\n' ' ')
    if [[ $got == "$3" ]]; then report 1 "$1"; else report 0 "$1" "$3" "$got"; fi
}
completes "bash completes a subcommand from the unpacked script" "rook li" "list list-working live "
completes "bash completes a subcommand's options from the unpacked script" "rook poll --se" "--session-id --setup "

finish
