#!/usr/bin/env bash
# What rook's fully static binary holds beyond an empty C++ program linked the
# same way (the bench preset's rook_static and rook_empty_program_static):
# both stripped, and the bytes each input file brings, from the linker's maps
# (every section kept in the output, code, data and unwind tables alike).
# rook's own code is grouped by archive member, the C and C++ runtimes by
# library; a library's members are listed when they bring 8 KB or more.
# Then the engine's and rook's largest pieces by symbol.
# Target: rook at most 400 KB over the empty program, both stripped.
#
# Usage: bench/size_map.sh [ROWS]   (default 25 rows)
# ROOK_BENCH_DIR names the build (default build-bench); ROOK_BENCH_NO_BUILD=1
# takes it as built.
set -euo pipefail
cd "$(dirname "$0")/.."

rows="${1:-25}"
bin="${ROOK_BENCH_DIR:-build-bench}/bench"
if [ -z "${ROOK_BENCH_NO_BUILD:-}" ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target rook_static rook_empty_program_static >/dev/null
fi

stripped() { strip -o "$bin/$1.stripped" "$bin/$1" && stat -c %s "$bin/$1.stripped"; }
rook=$(stripped rook_static)
empty=$(stripped rook_empty_program_static)
printf 'stripped: rook %d B, empty program %d B, over it %d B (target <= 400000)\n\n' "$rook" "$empty" $((rook - empty))

# A map line names an input section, its address, size and file; a long
# section name puts the rest on the next line. Sections dropped by
# --gc-sections are listed before "Linker script and memory map".
sizes() {
  awk '
    /^Linker script and memory map/ { on = 1; next }
    !on { next }
    /^\/DISCARD\// { exit }
    /^ \.[^ ]+$/ { pending = 1; next }
    pending && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / { add($2, $3); pending = 0; next }
    /^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ / { add($3, $4); pending = 0; next }
    { pending = 0 }
    function hex(text,   i, v) {
      v = 0
      for (i = 3; i <= length(text); ++i) v = v * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
      return v
    }
    function add(size, file,   library) {
      size = hex(size)
      if (size == 0) return
      sub(/^.*\//, "", file)
      library = file; sub(/\(.*$/, "", library)
      print file "\t" library "\t" size
    }' "$1"
}
sizes "$bin/rook_static.map" >"$bin/rook_static.sizes"
sizes "$bin/rook_empty_program_static.map" >"$bin/rook_empty_program_static.sizes"

# Rows: each file's bytes in rook less those in the empty program; runtime
# libraries summed, with their big members shown apart.
awk -F'\t' -v rows="$rows" '
  FNR == 1 { side = (side == "" ? "empty" : "rook") }
  { n[side, $1] += $3; lib[$1] = $2; files[$1] = 1 }
  END {
    for (f in files) {
      d = n["rook", f] - n["empty", f]
      if (d == 0) continue
      l = lib[f]
      if (l ~ /^lib(c|m|gcc|gcc_eh|stdc\+\+|pthread)\.a$/) {
        total[l " (all members)"] += d
        if (d >= 8192) total["  " f] += d
      } else {
        total[f] += d
      }
      sum += d
    }
    printf "%10s  %s\n", "bytes", "input file, rook less the empty program (unstripped sections)"
    cmd = "sort -rn | head -n " rows
    for (k in total) printf "%10d  %s\n", total[k], k | cmd
    close(cmd)
    printf "%10d  in all\n", sum
  }' "$bin/rook_empty_program_static.sizes" "$bin/rook_static.sizes"

# The largest pieces of the engine's and rook's own, by symbol, the
# instances of one template summed ("CommandOf<...>::args (44)"): a table or
# a function that grew shows here before it shows in a file's total.
echo
printf '%10s  %s\n' "bytes" "largest pieces of the engine and rook, by symbol (unstripped)"
nm -S -C "$bin/rook_static" | awk '
  NF >= 4 {
    name = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name)
    if (name !~ /(argot|rook)::/) next
    size = 0
    for (i = 1; i <= length($2); ++i) size = size * 16 + index("0123456789abcdef", substr($2, i, 1)) - 1
    # One template argument list stands for all: Name<...>::member.
    while (match(name, /<[^<>]*>/)) name = substr(name, 1, RSTART - 1) "\001" substr(name, RSTART + RLENGTH)
    gsub(/\001/, "<...>", name)
    gsub(/\(anonymous namespace\)/, "{anon}", name)
    sub(/\(.*$/, "", name)
    total[name] += size; count[name]++
  }
  END {
    cmd = "sort -rn | head -n 12"
    for (k in total) printf "%10d  %s%s\n", total[k], substr(k, 1, 100), (count[k] > 1 ? " (" count[k] ")" : "") | cmd
    close(cmd)
  }'
