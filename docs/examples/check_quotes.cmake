# Each "<!-- quoted from examples/NAME -->" line in the guide is followed by a
# fenced block that must be the file, byte for byte: the guide shows only code
# that compiles. Usage: cmake -DGUIDE=guide.md -DEXAMPLES=dir -P check_quotes.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${GUIDE} guide)
string(REGEX MATCHALL "<!-- quoted from examples/[a-z_]+\\.cpp -->\n```cpp\n" marks "${guide}")
if(NOT marks)
  message(FATAL_ERROR "the guide quotes no example")
endif()
foreach(mark IN LISTS marks)
  string(REGEX REPLACE ".*examples/([a-z_]+\\.cpp).*" "\\1" name "${mark}")
  file(READ ${EXAMPLES}/${name} code)
  string(FIND "${guide}" "${mark}${code}```\n" at)
  if(at EQUAL -1)
    message(SEND_ERROR "docs/guide.md does not quote examples/${name} as it is")
  else()
    message(STATUS "ok: examples/${name}")
  endif()
endforeach()
