#!/usr/bin/env bash
# Instructions one parse costs, over the 43 case vectors of the parse-case
# suite: callgrind counts every instruction of rook_parse_passes at 100 and
# at 300 passes over the vectors, each parse into rook's record; the
# difference, divided by the 200 x 43 parses between them, leaves out
# start-up, the vectors' set-up and exit. Deterministic: the same build gives
# the same figure on a busy machine. Target: 1500 or fewer.
#
# Usage: bench/instructions.sh [INDEX]   (INDEX: one vector alone, from 0)
# ROOK_BENCH_DIR names the build (default build-bench, the bench preset's);
# ROOK_BENCH_NO_BUILD=1 takes it as built.
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${ROOK_BENCH_DIR:-build-bench}"
if ! command -v valgrind >/dev/null; then
  echo "instructions per parse: valgrind is not installed, not measured"
  exit 0
fi
if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target rook_parse_passes >/dev/null
fi

vectors=43
[ $# -gt 0 ] && vectors=1
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/bench/rook_parse_passes" "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
low=$(instructions 100 "$@")
high=$(instructions 300 "$@")
awk -v low="$low" -v high="$high" -v parses=$((200 * vectors)) -v what="${1:-all 43 vectors}" 'BEGIN {
  printf "instructions per parse (%s): %.0f (target <= 1500; callgrind, 300 passes less 100)\n", what, (high - low) / parses
}'
