# expect(WHAT STATUS STREAM TEXT ARGS...): runs ${PROGRAM} with ARGS and
# fails the check unless it ends with STATUS and TEXT stands on STREAM (out
# or err).
function(expect what status stream text)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(shown "${out}")
  if(stream STREQUAL "err")
    set(shown "${err}")
  endif()
  string(FIND "${shown}" "${text}" at)
  if(NOT got EQUAL status OR at EQUAL -1)
    message(SEND_ERROR "${what}: status ${got}, want ${status} and '${text}' on std${stream}\n${out}${err}")
  endif()
endfunction()
