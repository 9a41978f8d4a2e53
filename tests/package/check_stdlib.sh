#!/usr/bin/env bash
# Installs the engine's package (the component dev) and configures a project
# that finds it: with the build's compiler and flags it is found; with a
# compiler that uses another C++ standard library (libc++ for a build on
# libstdc++, libstdc++ for one on libc++) configuring stops, naming the
# library of each side, before anything is compiled or linked. Exits 77
# (skipped) where no compiler for another library is at hand.
# Usage: check_stdlib.sh BUILD_DIR LIBRARY CXX CXX_FLAGS
# (LIBRARY: the standard library the build records, as the package says it)
set -euo pipefail
build=$1
library=$2
cxx=$3
cxx_flags=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../gen/tally.sh"

cmake --install "$build" --component dev --prefix "$scratch/prefix" >"$scratch/install.log"
mkdir "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES CXX)
find_package(argot 0.1 REQUIRED)
CMAKE
configure() {  # build dir, compiler, flags: the output
    cmake -S "$scratch/project" -B "$1" -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_CXX_COMPILER="$2" \
        -DCMAKE_CXX_FLAGS="$3" 2>&1
}

if out=$(configure "$scratch/same" "$cxx" "$cxx_flags"); then
    report 1 "a project on the build's own standard library ($library) finds the package"
else
    report 0 "a project on the build's own standard library ($library) finds the package" found "$out"
fi

# A compiler and flags for another library, tried on a header before use.
other_flags=()
case $library in
    libstdc++) other=libc++ other_cxx=clang++ other_flags=(-stdlib=libc++) ;;
    libc++) other=libstdc++ other_cxx=g++ other_flags=() ;;
    *) other= ;;
esac
if [[ -z $other ]] || ! command -v "$other_cxx" >/dev/null ||
    ! echo '#include <string>' | "$other_cxx" "${other_flags[@]}" -x c++ -fsyntax-only - 2>/dev/null; then
    finish || exit 1
    echo "skipped: no compiler for another standard library than $library (${other:-none known}) at hand"
    exit 77
fi
if out=$(configure "$scratch/other" "$other_cxx" "${other_flags[*]}"); then
    report 0 "a project on $other is refused while it is configured" "an error" "$out"
else
    flat=$(echo "$out" | tr -s ' \n' '  ')
    want="argot was built against the C++ standard library $library, but this project's compiler"
    for part in "$want" "uses $other: the two would not link"; do
        if [[ $flat == *"$part"* ]]; then
            report 1 "a project on $other is refused, the message saying: $part"
        else
            report 0 "a project on $other is refused, the message saying: $part" "$part" "$out"
        fi
    done
fi
finish
