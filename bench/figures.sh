#!/usr/bin/env bash
# Every figure the benchmarks keep, one after the other, from the bench
# preset's build: instructions per parse, the size map, allocations of help
# and errors, the compile time of a program on the engine, and start-up.
# Reports only, never fails on a figure.
#
# Usage: bench/figures.sh [STARTUP_ROUNDS]   (default 20 rounds of 30 runs)
#   or: cmake --build --preset bench-figures
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target rook_parse_passes rook_shared rook_static rook_empty_program_static \
    rook_static_libstdcxx rook_empty_program_static_libstdcxx rook_empty_program_shared rook_argot rook_os >/dev/null
fi
export ROOK_BENCH_NO_BUILD=1
bench/instructions.sh
echo
bench/size_map.sh
echo
bench/allocations.sh
echo
bench/compile_time.sh
echo
if command -v hyperfine >/dev/null; then
  bench/startup.sh "${1:-20}"
else
  echo "start-up: hyperfine is not installed, not measured"
fi
