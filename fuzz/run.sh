#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes parse_cli for a bounded time.
# Usage: fuzz/run.sh [SECONDS] [extra libFuzzer flags...]   (default 120 s)
# Exits non-zero on any finding; the input that triggered it is left in
# build-fuzz/artifacts/. The committed seed corpus is only read: new inputs
# go to build-fuzz/corpus/, which later runs start from as well.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-120}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target rook_parse_cli_fuzz

work=build-fuzz/corpus
mkdir -p "$work" build-fuzz/artifacts
# Seeds first: a change that breaks on one of them fails fast and plainly.
build-fuzz/fuzz/rook_parse_cli_fuzz -runs=0 fuzz/corpus
build-fuzz/fuzz/rook_parse_cli_fuzz \
  -max_total_time="$seconds" \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -max_len=512 \
  -dict=fuzz/rook.dict \
  -artifact_prefix=build-fuzz/artifacts/ \
  -print_final_stats=1 \
  "$@" \
  "$work" fuzz/corpus
