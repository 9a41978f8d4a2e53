#!/usr/bin/env bash
# CPU time (user + system) that g++ -O2 takes to compile the example shelf's
# main.cpp against the engine's headers as a program's build finds them: the
# install component `dev` of the bench preset's build, installed below the
# build. Three compiles, the lowest and the median; a loaded machine adds to
# both. Target: 2.0 s or less. Where valgrind is installed, also the
# compiler's instructions for one compile (cachegrind, the largest process of
# the compile: cc1plus), which a busy machine does not change: the figure to
# compare two trees by.
#
# Usage: bench/compile_time.sh [RUNS]   (default 3)
# ROOK_BENCH_DIR names the build (default build-bench); ROOK_BENCH_NO_BUILD=1
# takes it as built.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-3}"
bin="${ROOK_BENCH_DIR:-build-bench}"
cxx="${CXX:-g++}"
if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  targets=(rook_argot rook_os)
  # The config part is installed with the rest where toml++ was found.
  if grep -q '^ARGOT_TOMLPLUSPLUS_HEADER:FILEPATH=/' "$bin/CMakeCache.txt"; then targets+=(rook_argot_config); fi
  cmake --build --preset bench --target "${targets[@]}" >/dev/null
fi
prefix="$bin/compile-time/prefix"
rm -rf "$bin/compile-time" && mkdir -p "$prefix"
cmake --install "$bin" --component dev --prefix "$prefix" >/dev/null

times=()
for _ in $(seq "$runs"); do
  t=$( { /usr/bin/time -f '%U %S' "$cxx" -std=c++20 -O2 -I"$prefix/include/argot" -c examples/shelf/main.cpp \
    -o "$bin/compile-time/main.o" >/dev/null; } 2>&1 | tail -n 1 | awk '{ printf "%.2f", $1 + $2 }')
  times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v cxx="$("$cxx" --version | head -n 1)" '
  { t[NR] = $1 }
  END { printf "compile time of examples/shelf/main.cpp (%s -O2, installed headers): lowest %.2f s, median %.2f s CPU (target <= 2.0)\n", cxx, t[1], t[int((NR + 1) / 2)] }'
if command -v valgrind >/dev/null; then
  valgrind --tool=cachegrind --cache-sim=no --trace-children=yes --cachegrind-out-file=/dev/null \
    "$cxx" -std=c++20 -O2 -I"$prefix/include/argot" -c examples/shelf/main.cpp -o "$bin/compile-time/main.o" 2>&1 |
    sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' | tr -d , | sort -n | tail -n 1 |
    awk '{ printf "compiler instructions for it (cachegrind, cc1plus): %.2f G\n", $1 / 1e9 }'
fi
