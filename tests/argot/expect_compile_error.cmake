# Compiles SOURCE with CASE_<CASE> defined, as a ctest script:
#   cmake -DCOMPILER=... -DINCLUDE=... -DSOURCE=... -DCASE=... [-DIN_COMMAND=...] [-DNAMES=a,b] -P this
# CASE "none" must compile. Any other must fail, and the compiler's output
# must show the case's words (underscores may be blanks), the command
# (alone or as the end of its path) and each of NAMES in quotes. With
# -DFIRST_LINE=a,b the first line saying "error" must show the case's words
# and each of those texts as written.
foreach(var COMPILER INCLUDE SOURCE CASE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${INCLUDE} -DCASE_${CASE} ${SOURCE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(CASE STREQUAL "none")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the tree without mistakes does not compile:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${CASE}: compiled, but must not")
endif()

if(DEFINED FIRST_LINE)
  string(REGEX MATCH "[^\n]*error[^\n]*" first_line "${output}")
  string(REPLACE "," ";" texts "${FIRST_LINE}")
  foreach(text IN LISTS texts ITEMS "${CASE}")
    string(FIND "${first_line}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${CASE}: the first error line lacks '${text}':\n${first_line}\n\n${output}")
    endif()
  endforeach()
endif()

string(REPLACE "_" "[_ ]" wanted "${CASE}")
set(patterns "${wanted}")
if(NOT "${IN_COMMAND}" STREQUAL "")
  list(APPEND patterns "[\" ]${IN_COMMAND}\"")
endif()
if(DEFINED NAMES)
  string(REPLACE "," ";" names "${NAMES}")
  foreach(name IN LISTS names)
    list(APPEND patterns "\"${name}\"")
  endforeach()
endif()
foreach(pattern IN LISTS patterns)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${CASE}: the compiler's message lacks ${pattern}:\n${output}")
  endif()
endforeach()
