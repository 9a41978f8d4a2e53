# Compiles SOURCE with CASE_<CASE> defined, as a ctest script:
#   cmake -DCOMPILER=... -DINCLUDE=... -DSOURCE=... -DCASE=... [-DIN_COMMAND=...] [-DNAMES=a,b] -P this
# CASE "none" must compile. Any other must fail, and the compiler's output
# must show the case's words (underscores may be blanks), the command
# (alone or as the end of its path) and each of NAMES in quotes.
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
