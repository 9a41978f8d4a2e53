#!/usr/bin/env bash
# The built rook and rook-gen as a script sees them: which stream each
# outcome goes to, the exit status, a write that fails (/dev/full), colour
# switched by the environment, and a temporary file that cannot be planted.
# Usage: check_front.sh ROOK ROOK_GEN
set -u
rook=$1
rook_gen=$2
source "$(dirname "$0")/../gen/tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No terminal here, and no colour or width from the caller's environment.
unset NO_COLOR CLICOLOR CLICOLOR_FORCE COLUMNS

# expect_of PROGRAM WHAT STATUS STREAM(out|err|none) -- ARGS...: the status, and output on that stream only.
expect_of() {
    local program=$1 what=$2 status=$3 stream=$4
    shift 5
    "$program" "$@" >"$work/out" 2>"$work/err"
    local got=$? out=none
    [[ -s $work/out ]] && out=out
    [[ -s $work/err ]] && out=${out/none/}err
    report $((got == status)) "$what: status" "$status" "$got"
    [[ $out == "$stream" ]]
    report $((! $?)) "$what: stream" "$stream" "$out"
}
expect() { expect_of "$rook" "$@"; }

expect "help asked (--help)" 0 out -- --help
expect "help asked (-h)" 0 out -- -h
expect "help asked (help live)" 0 out -- help live
expect "version asked (-V)" 0 out -- -V
expect "version asked (--version)" 0 out -- --version
expect "a record" 0 out -- poll x
expect "nothing given" 2 err --
expect "live alone" 2 err -- live
expect "a usage error" 2 err -- sen x

# A failed write: a non-zero status and one line on stderr.
for words in "--help" "poll x" "--version"; do
    "$rook" $words >/dev/full 2>"$work/err"
    got=$?
    report $((got == 1)) "rook $words >/dev/full: status" 1 "$got"
    lines=$(wc -l <"$work/err")
    report $((lines == 1)) "rook $words >/dev/full: one line on stderr" 1 "$lines: $(cat "$work/err")"
done
"$rook" sen x 2>/dev/full
got=$?
report $((got == 1)) "rook sen x 2>/dev/full: status" 1 "$got"

# Colour: forced on a pipe, switched off by each convention.
esc=$'\e['
CLICOLOR_FORCE=1 "$rook" --help >"$work/out"
check "CLICOLOR_FORCE colours help" grep -qF "${esc}1;4mUsage:" "$work/out"
CLICOLOR_FORCE=1 "$rook" sen x 2>"$work/err"
check "CLICOLOR_FORCE colours errors" grep -qF "${esc}1;31merror:" "$work/err"
"$rook" --help >"$work/out"
check "no colour on a pipe" bash -c "! grep -qF \$'\\e[' '$work/out'"
for off in NO_COLOR=1 CLICOLOR=0 TERM=dumb; do
    env CLICOLOR_FORCE=1 "$off" "$rook" --help >"$work/out"
    check "$off beats CLICOLOR_FORCE" bash -c "! grep -qF \$'\\e[' '$work/out'"
done
CLICOLOR_FORCE=1 "$rook" poll x >"$work/out"
check "a record is never coloured" bash -c "! grep -qF \$'\\e[' '$work/out'"

# Width: COLUMNS when the stream is no terminal, never over 100.
widest() { awk '{ if (length($0) > w) w = length($0) } END { print w }' "$1"; }
COLUMNS=60 "$rook" poll --help >"$work/out"
w=$(widest "$work/out")
report $((w <= 60)) "COLUMNS=60: no line wider" "<= 60" "$w"
COLUMNS=300 "$rook" --help >"$work/out"
w=$(widest "$work/out")
report $((w <= 100 && w > 80)) "COLUMNS=300: capped at 100" "81..100" "$w"

# rook-gen: its own command line, on the same rules.
expect_of "$rook_gen" "rook-gen --help" 0 out -- --help
expect_of "$rook_gen" "rook-gen --version" 0 out -- --version
check "rook-gen --version: rook's" grep -qx "rook-gen 1.10.10" "$work/out"
expect_of "$rook_gen" "rook-gen man" 0 out -- man
expect_of "$rook_gen" "rook-gen alone" 2 err --
expect_of "$rook_gen" "rook-gen bash FILE OTHER" 2 err -- bash "$work/a" "$work/b"
expect_of "$rook_gen" "rook-gen bsh" 2 err -- bsh
check "rook-gen bsh: suggests bash" grep -qF "a similar subcommand exists: 'bash'" "$work/err"

# rook-gen: a failed write is a failure, and a planted link is not followed.
"$rook_gen" man >/dev/full 2>"$work/err"
got=$?
report $((got == 1)) "rook-gen man >/dev/full: status" 1 "$got"
check "rook-gen man >/dev/full: says so" grep -q "cannot write" "$work/err"
echo victim >"$work/victim"
ln -s "$work/victim" "$work/rook.1.tmp"
"$rook_gen" man "$work/rook.1"
got=$?
report $((got == 0)) "rook-gen man FILE: status" 0 "$got"
check "rook-gen man FILE: written" grep -q '^\.SH "EXIT STATUS"' "$work/rook.1"
check "rook-gen man FILE: the planted link's target untouched" grep -qx victim "$work/victim"
leftovers=$(find "$work" -name 'rook.1.*' ! -name rook.1.tmp | wc -l)
report $((leftovers == 0)) "rook-gen man FILE: no temporary file left" 0 "$leftovers"
"$rook_gen" man "$work/no/such/dir/rook.1" 2>"$work/err"
got=$?
report $((got == 1)) "rook-gen into a missing directory: status" 1 "$got"

finish
