#!/usr/bin/env bash
# Start-up cost of `rook hook-check` as a whole process against an empty C++
# program linked the same way, for three ways of linking: shared libstdc++,
# static libstdc++/libgcc, and fully static with unused sections dropped (how
# tools/rook ships in Release builds). Target: fully static rook within 3% of
# its empty baseline (medians), at no more than 1.6 MB.
#
# Paired: the commands run in short rounds, one after another in each round,
# so a machine whose load drifts weighs on both sides of a ratio alike; each
# round gives a ratio of medians, and the median of those is the figure.
# Reports only, never fails on the figures (a loaded machine makes them
# noisy). Needs hyperfine.
#
# What rook does beyond the empty program is best seen without a clock: on
# Linux a process's start-up is dominated by its page faults (each costs more
# than all of the parse), which `perf stat -e page-faults` counts (reported
# below when perf may count), and `strace` shows its system calls.
#
# Fully static, g++ 12, glibc 2.36, on a 2-core x86-64 VM whose other jobs
# kept it busy (load 1-8; an empty program took 1.4-5 ms instead of its
# 1.2 ms minimum, so the clock figures move by a few per cent from run to
# run), this script's defaults or 30 rounds of 20 runs: first as rook copied
# argv to the heap, wrote through stdio (an fstat and a buffer) and gave each
# level of a parse 7 KB of stack for errors it never made; then with those
# trimmed; then with rook's code laid out for start-up (tools/rook/startup.ld:
# what a parse runs together, all of rook's code past the C library's, so that
# it faults in no stretch of code the library's own start-up does not):
#                  rook/empty (paired)   by CPU time   page faults (empty)   size
#   before         1.117                 1.140         35 (26)               1,354,872 B
#   trimmed        1.049                 1.068         32 (26)               1,355,728 B
#     a round on   1.042                 1.051         31 (26)               1,328,248 B
#   laid out       0.978-0.986           0.971-0.984   28 (26-27)            1,328,328 B
# Laid out, rook's text is mapped in the same eight 64 KB stretches as the
# empty program's (resident at exit: 644 KB against 876 KB before); by
# callgrind the whole process runs 46,418 instructions to the empty one's
# 43,579, and by strace makes the same system calls and its one write.
#
# What is left over the empty program: the exception runtime's emergency pool
# (libstdc++ allocates 71 KB of heap in a static initialiser whenever anything
# can throw; writing the heap's top past it faults one more page; g++ 12 has
# no setting for it, and replacing the runtime's allocator of exceptions
# would mean copying its private layout), and the parse's stack (about 9 KB,
# 3.8 KB of it in records::parse, whose match, error and results are held by
# value), which reaches one page more than the empty program's, depending on
# where the kernel starts the stack.
#
# Usage: bench/startup.sh [ROUNDS [RUNS]]   (default 100 rounds of 30 runs per command)
# ROOK_BENCH_DIR names the build (default build-bench); ROOK_BENCH_NO_BUILD=1
# takes it as built.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${1:-100}"
runs="${2:-30}"
bin="${ROOK_BENCH_DIR:-build-bench}"
if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target rook_shared rook_empty_program_shared rook_static_libstdcxx \
    rook_empty_program_static_libstdcxx rook_static rook_empty_program_static >/dev/null
fi
out="$bin/startup"
rm -rf "$out" && mkdir -p "$out"
for round in $(seq "$rounds"); do
  hyperfine --shell=none --style=none --warmup 5 --runs "$runs" --export-csv "$out/$round.csv" \
    -n "empty shared-libstdc++" "$bin/bench/rook_empty_program_shared" \
    -n "rook shared-libstdc++" "$bin/bench/rook_shared hook-check" \
    -n "empty static-libstdc++" "$bin/bench/rook_empty_program_static_libstdcxx" \
    -n "rook static-libstdc++" "$bin/bench/rook_static_libstdcxx hook-check" \
    -n "empty fully-static" "$bin/bench/rook_empty_program_static" \
    -n "rook fully-static" "$bin/bench/rook_static hook-check" >/dev/null 2>>"$out/hyperfine.log" ||
    { cat "$out/hyperfine.log" >&2; exit 1; }
done

# Columns: command,mean,stddev,median,user,system,min,max (seconds); one file a
# round. CPU time (user + system, means) leaves out the waits for a core that
# a busy machine adds to the clock.
awk -F, '
  function median(values, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  FNR == 1 { ++round; next }
  { split($1, name, " "); time[round, name[1], name[2]] = $4; cpu[round, name[1], name[2]] = $5 + $6
    key = name[1] SUBSEP name[2]; if (!(key in low) || $7 < low[key]) low[key] = $7 }
  END {
    n = split("shared-libstdc++ static-libstdc++ fully-static", linkages, " ")
    for (i = 1; i <= n; ++i) {
      l = linkages[i]
      for (r = 1; r <= round; ++r) {
        e[r] = time[r, "empty", l]; k[r] = time[r, "rook", l]; q[r] = k[r] / e[r]; c[r] = cpu[r, "rook", l] / cpu[r, "empty", l]
      }
      printf "%-17s empty %5.0f us, rook hook-check %5.0f us (medians): rook/empty = %.3f paired, by minimum %.3f, by CPU time %.3f%s\n",
        l ":", median(e, round) * 1e6, median(k, round) * 1e6, median(q, round), low["rook", l] / low["empty", l],
        median(c, round), l == "fully-static" ? " (target <= 1.03)" : ""
    }
  }' "$out"/*.csv
printf '%-17s %s bytes (target <= 1600000)\n' "rook size:" "$(stat -c %s "$bin/bench/rook_static")"

# Page faults, fully static, where perf may count them: a count, not a clock.
if command -v perf >/dev/null && perf stat -e page-faults true >/dev/null 2>&1; then
  faults() { perf stat -x, -e page-faults -r 100 "$@" 2>&1 >/dev/null | cut -d, -f1; }
  printf '%-17s empty %s, rook hook-check %s\n' "page faults:" \
    "$(faults "$bin/bench/rook_empty_program_static")" "$(faults "$bin/bench/rook_static" hook-check)"
fi
