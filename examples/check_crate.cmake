# Runs crate as a user would and checks each outcome's stream, exit status and
# text: numbers and their bounds, negative values, the environment, negation
# and lists in one word.
# Usage: cmake -DCRATE=path/to/crate -P check_crate.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{COLUMNS} 100)
set(ENV{NO_COLOR} 1)
unset(ENV{CRATE_JOBS})
unset(ENV{CRATE_REGISTRY})

set(PROGRAM ${CRATE})
include(${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)

# The same case with variables set for that run alone: VARIABLES is a list of NAME=value.
function(case_with variables name status stream expected)
  set(PROGRAM ${CMAKE_COMMAND} -E env ${variables} ${CRATE})
  case("${name}" ${status} ${stream} "${expected}" ${ARGN})
endfunction()

# Numbers: each member's own bounds, a declared range, negative values.
case("defaults" 0 out "Search { query: \"x\", limit: 20, offset: 0, min_score: 0.5 }" search x)
case("negative, apart" 0 out "offset: -5," search x --offset -5)
case("negative, joined" 0 out "offset: -5," search x --offset=-5)
case("negative, short" 0 out "offset: -5," search x -o-5)
case("a float" 0 out "min_score: 0.25 }" search x --min-score .25)
case("outside the range" 2 err "error: invalid value '0' for '--limit <LIMIT>': 0 is not in 1..=100" search x --limit 0)
case("beyond the width" 2 err "invalid value '9999999999' for '--offset <OFFSET>': 9999999999 is not in -2147483648..=2147483647"
  search x --offset 9999999999)
case("no negative count" 2 err "a value is required for '--limit <LIMIT>' but none was supplied" search x --limit -1)
case("not a number" 2 err "invalid value 'nan' for '--min-score <MIN_SCORE>'" search x --min-score nan)

# The environment: the command line first, then the variable, then the default.
case("default" 0 out "jobs: 4," install curl)
case_with("CRATE_JOBS=8" "from the environment" 0 out "jobs: 8," install curl)
case_with("CRATE_JOBS=8" "the line wins" 0 out "jobs: 2," install -j2 curl)
case_with("CRATE_JOBS=" "empty is absent" 0 out "jobs: 4," install curl)
case_with("CRATE_JOBS=many" "a bad value names the variable" 2 err
  "invalid value 'many' for '--jobs <JOBS>' from the environment variable CRATE_JOBS: expected a whole number from 1 to 64"
  install curl)
case_with("CRATE_JOBS=99" "outside the range, from the environment" 2 err
  "invalid value '99' for '--jobs <JOBS>' from the environment variable CRATE_JOBS: 99 is not in 1..=64" install curl)
case_with("CRATE_REGISTRY=local" "text" 0 out "registry: Some(\"local\")" install curl)
case("help shows the variable" 0 out "[env: CRATE_JOBS]" install --help)

# Negation: the last one given wins.
case("--force" 0 out "force: true," install --force curl)
case("--no-force after" 0 out "force: false," install --force --no-force curl)
case("--force after" 0 out "force: true," install --no-force --force curl)
case("a true default turned off" 0 out "verify: false," install --no-verify curl)
case("help shows both forms" 0 out "-f, --[no-]force" install --help)

# Lists in one word.
case("pieces" 0 out "arch: [amd64, arm64, riscv64]" install --arch amd64,arm64 --arch riscv64 curl)
case("each piece checked" 2 err "invalid value 'sparc' for '--arch <ARCH>'" install --arch amd64,sparc curl)
case("an empty piece" 2 err "invalid value 'amd64,,arm64' for '--arch <ARCH>': values separated by ',' must not be empty"
  install --arch amd64,,arm64 curl)
