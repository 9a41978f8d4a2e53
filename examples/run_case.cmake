# The one check both examples run: the program (PROGRAM) run as a user
# would, one outcome's stream, exit status and text.
# case NAME STATUS STREAM(out|err) EXPECTED-SUBSTRING WORDS...
function(case name status stream expected)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE got_status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(stream STREQUAL "out")
    set(shown "${out}")
    set(other "${err}")
  else()
    set(shown "${err}")
    set(other "${out}")
  endif()
  string(FIND "${shown}" "${expected}" at)
  if(NOT got_status EQUAL status OR at EQUAL -1 OR NOT other STREQUAL "")
    message(SEND_ERROR "${name}: status ${got_status} (want ${status}), std${stream} lacks '${expected}'\n"
      "stdout:\n${out}\nstderr:\n${err}")
  else()
    message(STATUS "ok: ${name}")
  endif()
endfunction()
