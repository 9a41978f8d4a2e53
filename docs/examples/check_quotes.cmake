# Each "<!-- quoted from PATH -->" line in the guide (PATH from the top of the
# source tree) is followed by a fenced block that must be the file, byte for
# byte: the guide shows only code that compiles.
# Usage: cmake -DGUIDE=guide.md -DSOURCE=source-dir -P check_quotes.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${GUIDE} guide)
string(REGEX MATCHALL "<!-- quoted from [a-z_/]+\\.cpp -->\n```cpp\n" marks "${guide}")
if(NOT marks)
  message(FATAL_ERROR "the guide quotes no example")
endif()
foreach(mark IN LISTS marks)
  string(REGEX REPLACE "<!-- quoted from ([a-z_/]+\\.cpp) -->.*" "\\1" path "${mark}")
  file(READ ${SOURCE}/${path} code)
  string(FIND "${guide}" "${mark}${code}```\n" at)
  if(at EQUAL -1)
    message(SEND_ERROR "docs/guide.md does not quote ${path} as it is")
  else()
    message(STATUS "ok: ${path}")
  endif()
endforeach()
