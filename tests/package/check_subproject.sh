#!/usr/bin/env bash
# Builds a project that takes the engine's source as a subdirectory, then
# through FetchContent, and checks that it gets argot::argot and argot::os
# alone (nothing of rook is built, and the project's install holds only its
# own program), and that the program runs.
# Usage: check_subproject.sh SOURCE_DIR PROGRAM_SOURCE [CXX CXX_FLAGS EXE_LINKER_FLAGS]
# (the program is one of the guide's; the compiler and flags are the build's)
set -euo pipefail
source_dir=$1
program=$2
toolchain=()
if (($# >= 5)); then
    toolchain=(-DCMAKE_CXX_COMPILER="$3" -DCMAKE_CXX_FLAGS="$4" -DCMAKE_EXE_LINKER_FLAGS="$5")
fi
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$here/../gen/tally.sh"

for how in subdirectory fetchcontent; do
    build=$scratch/$how
    if cmake -S "$here/subproject" -B "$build" -DHOW="$how" -DARGOT_SOURCE_DIR="$source_dir" \
        -DPROGRAM="$program" "${toolchain[@]}" >"$build.log" 2>&1 &&
        cmake --build "$build" -j2 >>"$build.log" 2>&1 &&
        cmake --install "$build" --prefix "$scratch/$how-prefix" >>"$build.log" 2>&1; then
        report 1 "$how: a program builds on the engine alone"
    else
        report 0 "$how: a program builds on the engine alone" "a build" "$(tail -n 40 "$build.log")"
        continue
    fi
    check "$how: the program runs" grep -q World <("$build/program" World)
    installed=$(cd "$scratch/$how-prefix" && find . ! -type d | sed 's|^\./||')
    if [[ $installed == bin/program ]]; then
        report 1 "$how: the project's install holds its program alone"
    else
        report 0 "$how: the project's install holds its program alone" bin/program "$(echo $installed)"
    fi
done

finish
