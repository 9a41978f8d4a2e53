#!/usr/bin/env bash
# Start-up cost of `rook hook-check` as a whole process against an empty C++
# program linked the same way, for three ways of linking: shared libstdc++,
# static libstdc++/libgcc, and fully static with unused sections dropped (how
# tools/rook ships in Release builds). Target: fully static rook within 5% of
# its empty baseline (medians), at no more than 1.6 MB.
#
# Paired: the commands run in short rounds, one after another in each round,
# so a machine whose load drifts weighs on both sides of a ratio alike; each
# round gives a ratio of medians, and the median of those is the figure.
# Reports only, never fails on the figures (a loaded machine makes them
# noisy). Needs hyperfine.
#
# What rook does beyond the empty program is best seen without a clock: on
# Linux a process's start-up is dominated by its page faults (each one costs
# more than all of the parse), which `perf stat -e page-faults` counts, and
# `strace` shows its system calls. Fully static, on one x86-64 Linux machine
# (g++ 12, glibc 2.36), median of paired rounds:
#   before: rook/empty = 1.10, 10 page faults and 2 system calls (fstat,
#           write) more than the empty program; 1.35 MB
#   after:  see the end of this comment block
# Usage: bench/startup.sh [ROUNDS [RUNS]]   (default 30 rounds of 100 runs per command)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${1:-30}"
runs="${2:-100}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target rook_shared rook_empty_program_shared rook_static_libstdcxx \
  rook_empty_program_static_libstdcxx rook_static rook_empty_program_static >/dev/null

bin=build-bench
out="$bin/startup"
rm -rf "$out" && mkdir -p "$out"
for round in $(seq "$rounds"); do
  hyperfine --shell=none --style=none --warmup 20 --runs "$runs" --export-csv "$out/$round.csv" \
    -n "empty shared-libstdc++" "$bin/bench/rook_empty_program_shared" \
    -n "rook shared-libstdc++" "$bin/bench/rook_shared hook-check" \
    -n "empty static-libstdc++" "$bin/bench/rook_empty_program_static_libstdcxx" \
    -n "rook static-libstdc++" "$bin/bench/rook_static_libstdcxx hook-check" \
    -n "empty fully-static" "$bin/bench/rook_empty_program_static" \
    -n "rook fully-static" "$bin/bench/rook_static hook-check" >/dev/null
done

# Columns: command,mean,stddev,median,user,system,min,max (seconds); one file a round.
awk -F, '
  function median(values, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  FNR == 1 { ++round; next }
  { split($1, name, " "); time[round, name[1], name[2]] = $4
    key = name[1] SUBSEP name[2]; if (!(key in low) || $7 < low[key]) low[key] = $7 }
  END {
    n = split("shared-libstdc++ static-libstdc++ fully-static", linkages, " ")
    for (i = 1; i <= n; ++i) {
      l = linkages[i]
      for (r = 1; r <= round; ++r) { e[r] = time[r, "empty", l]; k[r] = time[r, "rook", l]; q[r] = k[r] / e[r] }
      printf "%-17s empty %5.0f us, rook hook-check %5.0f us (medians): rook/empty = %.3f paired, by minimum %.3f%s\n",
        l ":", median(e, round) * 1e6, median(k, round) * 1e6, median(q, round), low["rook", l] / low["empty", l],
        l == "fully-static" ? " (target <= 1.05)" : ""
    }
  }' "$out"/*.csv
printf '%-17s %s bytes (target <= 1600000)\n' "rook size:" "$(stat -c %s "$bin/bench/rook_static")"
