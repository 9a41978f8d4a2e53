#!/usr/bin/env bash
# Heap allocations of whole rook processes, by valgrind's memcheck on the
# bench preset's rook_shared (linked like rook, but against the shared C and
# C++ libraries, whose allocator valgrind can count). Help and errors are
# measured against a parse of the same command, so that what the C++ runtime
# allocates at start-up cancels out. Target: help and errors at most 20
# allocations more than a parse.
#
# Usage: bench/allocations.sh
# ROOK_BENCH_DIR names the build (default build-bench); ROOK_BENCH_NO_BUILD=1
# takes it as built.
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${ROOK_BENCH_DIR:-build-bench}"
if ! command -v valgrind >/dev/null; then
  echo "allocations: valgrind is not installed, not measured"
  exit 0
fi
if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target rook_shared >/dev/null
fi

# Output to a file, not a terminal: help at its default width, no colour.
# A refused line ends with status 2, which is no failure here.
allocations() {
  local report
  report=$(env -u COLUMNS NO_COLOR=1 valgrind --tool=memcheck "$bin/bench/rook_shared" "$@" 2>&1 >/dev/null || true)
  sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' <<<"$report" | tr -d ,
}
parse=$(allocations poll myid)
printf 'allocations: rook poll myid %d (the parse they are compared with)\n' "$parse"
for line in "--help" "poll --help" "live --help" "poll" "sen x" "poll myid --timeout x" "foobar"; do
  # shellcheck disable=SC2086 # the words of the line
  n=$(allocations $line)
  printf '  %-28s %4d, %+4d over the parse (target <= +20)\n' "rook $line" "$n" $((n - parse))
done
