#!/usr/bin/env bash
# Writes the list of functions that tools/rook/startup.ld places first: those
# the bench build's rook_static runs for `rook hook-check` (startup.sh's
# command) and for each line of the parse-case suite that parses, each of
# which has a section of its own in rook's link map. Run it when the parse's
# code has changed much, then rebuild and compare the page faults startup.sh
# reports. Needs valgrind.
#
# Usage: bench/startup_order.sh
# ROOK_BENCH_DIR names the build (default build-bench); ROOK_BENCH_NO_BUILD=1
# takes it as built.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C  # one collation for sort and join

bin="${ROOK_BENCH_DIR:-build-bench}/bench"
if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target rook_static >/dev/null
fi
script=tools/rook/startup.ld
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The suite's lines, program name first, one a line (its words hold no blank).
{
  echo "rook hook-check"
  sed -n 's/^ *{\("rook".*\)},$/\1/p' tests/support/case_vectors.hpp | tr -d '",'
} >"$tmp/lines"

count=0
while read -r _ words; do
  count=$((count + 1))
  # shellcheck disable=SC2086 # the words split as the suite gives them
  "$bin/rook_static" $words >/dev/null 2>&1 || continue
  # shellcheck disable=SC2086
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$tmp/$count.cg" \
    "$bin/rook_static" $words >/dev/null 2>&1
done <"$tmp/lines"

# Functions run, by symbol, for each line: a recursion's "'2" dropped, and
# the complete object's constructors and destructors (C1, D1) also as the
# base object's (C2, D2), whose section holds both where they are the same.
for cg in "$tmp"/*.cg; do
  sed -n 's/^c\{0,1\}fn=([0-9]*) \(.*\)$/\1/p' "$cg" | sed -e "s/'[0-9]*\$//" -e p -e 's/C1E/C2E/;s/D1Ev/D2Ev/' |
    sort -u >"${cg%.cg}.run"
done
# The sections the map shows, of code not split off as cold.
sed -n 's/^ \.text\.\([^ ]*\).*$/\1/p' "$bin/rook_static.map" | grep -v '^unlikely\.' | sort -u >"$tmp/sections"
# What hook-check runs first, then what more lines run before what fewer do,
# so that what a short parse runs lies close together.
sort "$tmp"/*.run | uniq -c |
  awk 'FILENAME != "-" { if (FILENAME ~ /sections$/) section[$0] = 1; else hook[$0] = 1; next }
       ($2 in section) { print ($2 in hook), $1, $2 }' "$tmp/1.run" "$tmp/sections" - |
  sort -k1,1nr -k2,2nr -k3,3 | sed 's/^[^ ]* [^ ]* \(.*\)$/    *(.text.\1)/' >"$tmp/list"

awk -v list="$tmp/list" '
  /Written by bench\/startup_order.sh: end/ { skip = 0 }
  !skip { print }
  /Written by bench\/startup_order.sh: begin/ { while ((getline line < list) > 0) print line; skip = 1 }
' "$script" >"$tmp/script" && cp "$tmp/script" "$script"
echo "$(wc -l <"$tmp/list") functions listed in $script"
