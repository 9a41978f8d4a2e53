# cmake -DROOK=path/to/rook [-DEMULATOR=runner|arg] -P check_words.cmake
# Each case: the words given, the exit status, and what stdout and stderr
# must hold (exactly, or a regular expression after "~").
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(failed 0)

function(holds stream text expected)
  if(expected MATCHES "^~")
    string(SUBSTRING "${expected}" 1 -1 pattern)
    if(text MATCHES "${pattern}")
      set(ok TRUE PARENT_SCOPE)
      return()
    endif()
  elseif(text STREQUAL expected)
    set(ok TRUE PARENT_SCOPE)
    return()
  endif()
  set(ok FALSE PARENT_SCOPE)
endfunction()

# expect(WHAT STATUS STDOUT STDERR WORD...)
function(expect what status stdout stderr)
  execute_process(COMMAND ${emulator} ${ROOK} ${ARGN}
    RESULT_VARIABLE got_status OUTPUT_VARIABLE got_out ERROR_VARIABLE got_err)
  set(problems "")
  if(NOT got_status STREQUAL status)
    string(APPEND problems "  exit status ${got_status}, expected ${status}\n")
  endif()
  holds(stdout "${got_out}" "${stdout}")
  if(NOT ok)
    string(APPEND problems "  stdout: [${got_out}]\n  expected: [${stdout}]\n")
  endif()
  holds(stderr "${got_err}" "${stderr}")
  if(NOT ok)
    string(APPEND problems "  stderr: [${got_err}]\n  expected: [${stderr}]\n")
  endif()
  if(problems)
    string(JOIN " " words ${ARGN})
    message("FAIL ${what}: rook ${words}\n${problems}")
    set(failed 1 PARENT_SCOPE)
  else()
    message("ok   ${what}")
  endif()
endfunction()

# ß is in the Western code page, as one byte that is not UTF-8; Cyrillic and
# CJK are in none that holds the other, so only the UTF-16 road brings them.
expect("a Latin word" 0 "Setup { id: \"Straße\", mode: \"listen\" }\n" "" setup Straße)
expect("a Cyrillic word" 0 "Setup { id: \"Привет\", mode: \"listen\" }\n" "" setup Привет)
expect("a CJK word" 0 "Setup { id: \"東京\", mode: \"listen\" }\n" "" setup 東京)
# The joiner inside the second word is invisible, so it shows as an escape.
expect("a character beyond the BMP" 0 "Setup { id: \"🐦\", mode: \"🐦\\u{200d}⬛\" }\n" "" setup 🐦 🐦‍⬛)
expect("a path, made from and rendered as UTF-8" 0
  "NewAlarm { self_id: \"s\", time_spec: \"600\", message_file: Some(\"Straße/東京.txt\"), message: [\"done\"] }\n"
  "" new-alarm s 600 --message-file Straße/東京.txt done)
expect("an unknown subcommand" 2 "" "~foobar" foobar)
expect("help asked for" 0 "~Usage: rook" "" --help)

if(failed)
  message(FATAL_ERROR "some outcomes of rook differ")
endif()
