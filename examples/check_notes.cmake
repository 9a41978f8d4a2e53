# Runs notes as a user would, with files of its own in a scratch folder: a
# config file from --config and from the default place, under the line and
# the environment, its errors placed in the file; words read from @FILE; the
# ids `rm` completes from the store the line, the variable or the file names.
# Usage: cmake -DNOTES=path/to/notes -P check_notes.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{COLUMNS} 100)
set(ENV{NO_COLOR} 1)
unset(ENV{NOTES_STORE})
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/notes-check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/home ${scratch}/xdg/notes)
# No default file unless a case puts one there.
set(ENV{HOME} ${scratch}/home)
set(ENV{XDG_CONFIG_HOME} ${scratch}/xdg)
file(WRITE ${scratch}/notes.toml "store = \"/srv/notes\"\nquiet = true\n[list]\nlimit = 5\ntag = \"work,home\"\norder = \"oldest\"\n")
file(WRITE ${scratch}/typo.toml "[list]\nlmit = 5\n")
file(WRITE ${scratch}/range.toml "[add]\npriority = 12\n")
file(WRITE ${scratch}/words.txt "--tag 'to do' buy milk\n")

set(PROGRAM ${NOTES})
include(${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)
function(case_with variables name status stream expected)
  set(PROGRAM ${CMAKE_COMMAND} -E env ${variables} ${NOTES})
  case("${name}" ${status} ${stream} "${expected}" ${ARGN})
endfunction()

case("no file anywhere" 0 out "Notes { config: None, store: None, quiet: false, command: List { limit: 20, order: newest, tag: [] } }" list)
case("the file named" 0 out "store: Some(\"/srv/notes\"), quiet: true, command: List { limit: 5, order: oldest, tag: [\"work\", \"home\"] }"
  --config ${scratch}/notes.toml list)
case("the line wins" 0 out "quiet: false, command: List { limit: 7,"
  --config=${scratch}/notes.toml --no-quiet list --limit 7)
case_with("NOTES_STORE=/env" "the variable before the file" 0 out "store: Some(\"/env\")"
  --config ${scratch}/notes.toml list)
case("a named file must be there" 2 err "error: cannot read the config file '${scratch}/none.toml': No such file or directory"
  --config ${scratch}/none.toml list)
case("an unknown key, placed" 2 err "error: ${scratch}/typo.toml:2:1: unknown key 'lmit' in [list]\n\n  tip: a similar key exists: 'limit'"
  --config ${scratch}/typo.toml list)
case("out of range, placed" 2 err "error: ${scratch}/range.toml:2:12: invalid value '12' for 'priority' in [add]: expected a decimal number from 0 to 9"
  --config ${scratch}/range.toml add x)
file(COPY_FILE ${scratch}/notes.toml ${scratch}/xdg/notes/config.toml)
case("the default place" 0 out "store: Some(\"/srv/notes\")" list)
unset(ENV{XDG_CONFIG_HOME})
case("no default file under HOME" 0 out "store: None" list)
case("words from a file" 0 out "command: Add { tag: [\"to do\"], priority: 0, text: [\"buy\", \"milk\"] }"
  add @${scratch}/words.txt)
# --store names a folder: completed as folders only, --config as any file.
case_with("NOTES_COMPLETE=bash" "a folder for --store" 0 out "dirs\n" --store dr)
case_with("NOTES_COMPLETE=bash" "a file for --config" 0 out "files\n" --config dr)

# offers NAME VARIABLES EXPECTED WORDS...: notes's whole answer when fish asks
# it to complete WORDS, the last under the cursor, with VARIABLES set.
file(MAKE_DIRECTORY ${scratch}/store)
file(TOUCH ${scratch}/store/note-2 ${scratch}/store/note-1 ${scratch}/store/other)
file(WRITE ${scratch}/store.toml "store = \"${scratch}/store\"\n")
function(offers name variables expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NOTES_COMPLETE=fish ${variables} ${NOTES} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "${expected}" OR NOT err STREQUAL "")
    message(SEND_ERROR "${name}: status ${status}, offers\n${out}\nwant\n${expected}\nstderr:\n${err}")
  else()
    message(STATUS "ok: ${name}")
  endif()
endfunction()
offers("ids from --store" "" "keep-order\nnote-1\nnote-2\n" --store ${scratch}/store rm n)
offers("ids from NOTES_STORE" "NOTES_STORE=${scratch}/store" "keep-order\nother\n" rm o)
offers("the line before the variable" "NOTES_STORE=${scratch}/none" "keep-order\nnote-1\n" --store=${scratch}/store rm note-1)
offers("ids from the config file" "" "keep-order\nnote-1\nnote-2\n" --config ${scratch}/store.toml rm no)
offers("no store: no id" "" "keep-order\n" rm n)
offers("a store not there: no id" "NOTES_STORE=${scratch}/none" "keep-order\n" rm n)
