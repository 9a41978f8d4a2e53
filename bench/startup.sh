#!/usr/bin/env bash
# Start-up cost of `rook hook-check` as a whole process against an empty C++
# program linked the same way, for three ways of linking: shared libstdc++,
# static libstdc++/libgcc, and fully static with unused sections dropped (how
# tools/rook ships in Release builds). Target: rook within 10% of its empty
# baseline.
# Reports only, never fails on the figures (a loaded machine makes them
# noisy). Needs hyperfine.
# Usage: bench/startup.sh [RUNS]   (default 3000 per command)
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-3000}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target rook_shared rook_empty_program_shared rook_static_libstdcxx \
  rook_empty_program_static_libstdcxx rook_static rook_empty_program_static >/dev/null

bin=build-bench
out="$bin/startup.csv"
hyperfine --shell=none --warmup 200 --runs "$runs" --export-csv "$out" \
  -n "empty shared-libstdc++" "$bin/bench/rook_empty_program_shared" \
  -n "rook shared-libstdc++" "$bin/bench/rook_shared hook-check" \
  -n "empty static-libstdc++" "$bin/bench/rook_empty_program_static_libstdcxx" \
  -n "rook static-libstdc++" "$bin/bench/rook_static_libstdcxx hook-check" \
  -n "empty fully-static" "$bin/bench/rook_empty_program_static" \
  -n "rook fully-static" "$bin/bench/rook_static hook-check"

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, 'NR > 1 { split($1, name, " "); median[name[1], name[2]] = $4; low[name[1], name[2]] = $7 }
  END {
    n = split("shared-libstdc++ static-libstdc++ fully-static", linkages, " ")
    for (i = 1; i <= n; ++i) {
      l = linkages[i]; e = median["empty", l]; r = median["rook", l]
      printf "%-17s empty %5.0f us, rook hook-check %5.0f us (medians): rook/empty = %.2f, by minimum %.2f (target <= 1.10)\n",
        l ":", e * 1e6, r * 1e6, r / e, low["rook", l] / low["empty", l]
    }
  }' "$out"
