#!/usr/bin/env bash
# Start-up cost of `rook hook-check` as a whole process, against an empty C++
# program built the same way; both also with libstdc++ linked statically.
# Target: rook within 10% of its empty baseline. Reports, never fails on the
# figures (a loaded machine makes them noisy); needs hyperfine.
# Usage: bench/startup.sh [RUNS]   (default 2000 per command)
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-2000}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target rook rook_empty_program rook_static_libstdcxx \
  rook_empty_program_static_libstdcxx >/dev/null

bin=build-bench
out="$bin/startup.csv"
hyperfine --shell=none --warmup 100 --runs "$runs" --export-csv "$out" \
  -n "empty shared-libstdc++" "$bin/bench/rook_empty_program" \
  -n "rook shared-libstdc++" "$bin/tools/rook/rook hook-check" \
  -n "empty static-libstdc++" "$bin/bench/rook_empty_program_static_libstdcxx" \
  -n "rook static-libstdc++" "$bin/bench/rook_static_libstdcxx hook-check"

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, 'NR > 1 { split($1, name, " "); median[name[1], name[2]] = $4 }
  END {
    n = split("shared-libstdc++ static-libstdc++", linkages, " ")
    for (i = 1; i <= n; ++i) {
      l = linkages[i]; e = median["empty", l]; r = median["rook", l]
      printf "%s: empty %.0f us, rook hook-check %.0f us (medians), rook/empty = %.3f (target <= 1.10)\n", l, e * 1e6, r * 1e6, r / e
    }
  }' "$out"
