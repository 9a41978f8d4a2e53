# Runs shelf as a user would and checks each outcome's stream, exit status and
# text; a parse is read from the record's rendering, where each member lands.
# Usage: cmake -DSHELF=path/to/shelf [-DBASH=bash -DCOMPLETE_BASH=tests/gen/complete_bash.sh]
#   -P check_shelf.cmake
cmake_minimum_required(VERSION 3.25)
string(ASCII 27 escape)
set(ENV{COLUMNS} 100)  # help laid out as the checks expect, wherever they run
set(ENV{NO_COLOR} 1)

set(PROGRAM ${SHELF})
include(${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)

set(list_defaults "command: List { limit: 20, all: false, reverse: false } }\n")

# A global counted -v: counted wherever it stands, summed over the levels.
case("-vv before the subcommand" 0 out "Shelf { verbose: 2, color: auto, ${list_defaults}" -vv list)
case("-vv after the subcommand" 0 out "Shelf { verbose: 2, color: auto, ${list_defaults}" list -vv)
case("-v on both sides, through the alias" 0 out "Shelf { verbose: 3, " -v ls --verbose -v)
case("no -v" 0 out "Shelf { verbose: 0, " list)

# --color, an enum member.
case("an enum word" 0 out "Shelf { verbose: 0, color: never, " --color never list)
case("a mistyped enum word" 2 err "tip: a similar value exists: 'always'" --color alway list)
case("help lists the enum's words" 0 out "[default: auto] [possible values: auto, always, never]" --help)

# list --limit, a member initialiser as its default.
case("the initialiser when --limit is absent" 0 out "limit: 20," list)
case("--limit given" 0 out "List { limit: 3, all: false, reverse: true }" list -n 3 --reverse)
case("help shows the initialiser" 0 out "Show at most this many [default: 20]" list --help)
case("--all conflicts with --limit" 2 err "the argument '--all' cannot be used with '--limit <LIMIT>'" ls --all -n 3)

# add <TITLE>..., a required list.
case("titles in order" 0 out "command: Add { title: [\"Dune\", \"The Hobbit\"] } }\n" add Dune "The Hobbit")
case("add without a title" 2 err "the following required arguments were not provided:\n  <TITLE>..." add)
case("a title from outside is escaped" 0 out "title: [\"a\\u{1b}[2Jb\"]" add "a${escape}[2Jb")

# The alias ls, shown in help.
case("help shows the alias" 0 out "  list                 List the books on the shelf [aliases: ls]\n" --help)
case("a subcommand's help lists the global" 0 out "Global Options:\n  -v, --verbose" add --help)

# What is not a record.
case("help when nothing is given" 2 err "Usage: shelf [OPTIONS] <COMMAND>")
case("version" 0 out "shelf 0.2.0" --version)
case("bash completions" 0 out "complete -F" completions bash)
case("a shell it does not know" 2 err "a similar value exists: 'fish'" completions fsh)
case("the man page" 0 out ".TH \"SHELF\" \"1\"" man)

# completes NAME LINE EXPECTED: the candidates bash offers for LINE, sorted
# and joined by blanks, from the script shelf prints.
function(completes name line expected)
  execute_process(COMMAND ${BASH} --norc --noprofile -c
      "source <(\"$1\" completions bash) && source \"$2\" && complete_line \"$3\" | tr '\\n' ' '"
      bash ${SHELF} ${COMPLETE_BASH} "${line}"
    RESULT_VARIABLE status OUTPUT_VARIABLE got ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT got STREQUAL "${expected}")
    message(SEND_ERROR "${name}: bash offers '${got}' for '${line}', want '${expected}'\n${err}")
  else()
    message(STATUS "ok: ${name}")
  endif()
endfunction()
if(BASH)
  completes("the shown alias is offered" "shelf l" "list ls ")
  completes("the global is offered below, through the alias" "shelf ls --" "--all --help --limit --reverse --verbose ")
  completes("the enum's words are offered" "shelf --color " "always auto never ")
endif()
