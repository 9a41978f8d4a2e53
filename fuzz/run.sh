#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes its targets, one after the other, for a
# bounded time in all: parse_cli (rook's whole command line, with the round
# trip), values (numbers, ranges, lists, negation and variables on a record
# tree of its own), response files (@FILE from any bytes) and config files
# (TOML from any bytes, and the round trip through one). Each gets a quarter
# of the time.
# Usage: fuzz/run.sh [SECONDS] [extra libFuzzer flags...]   (default 120 s in all)
# Exits non-zero on any finding; the input that triggered it is left in
# build-fuzz/artifacts/. The committed seed corpora are only read: new inputs
# go to build-fuzz/corpus*/, which later runs start from as well.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-120}"
shift || true
share=$(((seconds + 3) / 4))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target rook_parse_cli_fuzz argot_values_fuzz argot_response_files_fuzz argot_config_fuzz

mkdir -p build-fuzz/artifacts

# fuzz TARGET SEEDS WORK DICT [flags...]
fuzz() {
  local target="$1" seeds="$2" work="$3" dict="$4"
  shift 4
  mkdir -p "$work"
  # Seeds first: a change that breaks on one of them fails fast and plainly.
  "build-fuzz/fuzz/$target" -runs=0 "$seeds"
  "build-fuzz/fuzz/$target" \
    -max_total_time="$share" \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -max_len=512 \
    -dict="$dict" \
    -artifact_prefix=build-fuzz/artifacts/ \
    -print_final_stats=1 \
    "$@" \
    "$work" "$seeds"
}

fuzz rook_parse_cli_fuzz fuzz/corpus build-fuzz/corpus fuzz/rook.dict "$@"
fuzz argot_values_fuzz fuzz/corpus_values build-fuzz/corpus_values fuzz/values.dict "$@"
fuzz argot_response_files_fuzz fuzz/corpus_response_files build-fuzz/corpus_response_files fuzz/response_files.dict "$@"
fuzz argot_config_fuzz fuzz/corpus_config build-fuzz/corpus_config fuzz/config.dict "$@"
