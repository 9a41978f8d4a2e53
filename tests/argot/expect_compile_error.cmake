# Compiles SOURCE with CASE_<CASE> defined, as a ctest script:
#   cmake -DCOMPILER=... [-DFLAGS="a b"] -DINCLUDE=... -DSOURCE=... -DCASE=... [-DIN_COMMAND=...] [-DNAMES=a,b]
#         [-DMEMBER=ns::Record::member] [-DFIRST_LINE=a,b] [-DMAX_LINES=n] [-DANYWHERE=ON] [-DCOMPILER_WORDS=ON] -P this
# CASE "none" must compile. Any other must fail, and the first error line
# the compiler prints must show the case's words (underscores may be
# blanks; not with COMPILER_WORDS, where the compiler's own words name the
# mistake), the command (alone or as the end of its path), each of NAMES (in
# quotes with g++, as its letters with clang: 'a', 'l', 'l') and the member
# (&ns::Record::member), and each of FIRST_LINE=a,b as written. ANYWHERE looks for them in the whole output, for a
# mistake found where no template can name it. The whole output stays
# within MAX_LINES: one mistake, one screen.
foreach(var COMPILER INCLUDE SOURCE CASE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT DEFINED MAX_LINES)
  set(MAX_LINES 40)
endif()

# The build's flags as one command-line string, as CMAKE_CXX_FLAGS holds them.
separate_arguments(FLAGS UNIX_COMMAND "${FLAGS}")
execute_process(
  COMMAND ${COMPILER} ${FLAGS} -std=c++20 -fsyntax-only -fno-diagnostics-color -I${INCLUDE} -DCASE_${CASE} ${SOURCE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(CASE STREQUAL "none")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the declaration without mistakes does not compile:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${CASE}: compiled, but must not")
endif()

string(REGEX MATCH "[^\n]*error:[^\n]*" first "${output}")
string(REGEX MATCHALL "\n" newlines "${output}")
list(LENGTH newlines lines)
message(STATUS "${lines} lines; the first error:\n${first}")

# A name as the compiler shows it: "all" or 'a', 'l', 'l'.
function(shown name out)
  string(REGEX MATCHALL "." letters "${name}")
  list(JOIN letters "', '" spelt)
  set(${out} "(\"${name}\"|'${spelt}')" PARENT_SCOPE)
endfunction()

if(DEFINED FIRST_LINE)
  string(REPLACE "," ";" texts "${FIRST_LINE}")
  foreach(text IN LISTS texts)
    string(FIND "${first}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${CASE}: the first error line lacks '${text}':\n${first}\n\n${output}")
    endif()
  endforeach()
endif()

string(REPLACE "_" "[_ ]" wanted "${CASE}")
set(patterns)
if(NOT COMPILER_WORDS)
  list(APPEND patterns "${wanted}")
endif()
if(NOT "${IN_COMMAND}" STREQUAL "")
  string(REGEX MATCHALL "." letters "${IN_COMMAND}")
  list(JOIN letters "', '" spelt)
  list(APPEND patterns "([\" ]${IN_COMMAND}\"|'${spelt}'>)")
endif()
if(DEFINED NAMES)
  string(REPLACE "," ";" names "${NAMES}")
  foreach(name IN LISTS names)
    shown("${name}" pattern)
    list(APPEND patterns "${pattern}")
  endforeach()
endif()
if(DEFINED MEMBER)
  list(APPEND patterns "&${MEMBER}[^a-z_]")
endif()
if(ANYWHERE)
  set(first "${output}")
endif()
foreach(pattern IN LISTS patterns)
  if(NOT first MATCHES "${pattern}")
    message(FATAL_ERROR "${CASE}: the first error line lacks ${pattern}:\n${output}")
  endif()
endforeach()
if(lines GREATER MAX_LINES)
  message(FATAL_ERROR "${CASE}: ${lines} lines of messages, more than ${MAX_LINES}:\n${output}")
endif()
