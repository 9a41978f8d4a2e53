# Which C++ standard library the project's compiler, with its flags, builds
# against: libstdc++, libc++, MSVC's, or "unknown". A library built against
# one does not link into a program built against another, and the linker
# says so in hundreds of undefined references; so the engine's package
# records its own (CMakeLists.txt) and refuses, while a program's project is
# configured, a compiler that uses another one (argotConfig.cmake). Installed
# beside the package as argotStandardLibrary.cmake.
#
# Read from the macros each library's headers define, compiled (not run,
# nor linked: a cross build can ask too) into a static library whose bytes
# then hold the answer. Kept in the cache per compiler and flags.
function(argot_standard_library out)
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "CXX" IN_LIST languages)
    set(${out} unknown PARENT_SCOPE)
    return()
  endif()
  set(key "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_FLAGS}")
  if(DEFINED ARGOT_CXX_STANDARD_LIBRARY AND ARGOT_CXX_STANDARD_LIBRARY_OF STREQUAL key)
    set(${out} ${ARGOT_CXX_STANDARD_LIBRARY} PARENT_SCOPE)
    return()
  endif()

  set(dir ${CMAKE_BINARY_DIR}/CMakeFiles/argot_standard_library)
  file(WRITE ${dir}/library.cpp [[
#include <cstddef>
#if defined(_LIBCPP_VERSION)
#define ARGOT_LIBRARY "libc++"
#elif defined(__GLIBCXX__)
#define ARGOT_LIBRARY "libstdc++"
#elif defined(_MSVC_STL_VERSION)
#define ARGOT_LIBRARY "MSVC's STL"
#else
#define ARGOT_LIBRARY "unknown"
#endif
extern const char argot_standard_library[] = "ARGOT_STANDARD_LIBRARY[" ARGOT_LIBRARY "]";
]])
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  try_compile(compiled ${dir}/build SOURCES ${dir}/library.cpp COPY_FILE ${dir}/library.a)
  set(library unknown)
  if(compiled)
    file(STRINGS ${dir}/library.a found REGEX "ARGOT_STANDARD_LIBRARY\\[[^]]*\\]" LIMIT_COUNT 1)
    if(found MATCHES "ARGOT_STANDARD_LIBRARY\\[([^]]*)\\]")
      set(library "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(ARGOT_CXX_STANDARD_LIBRARY "${library}" CACHE INTERNAL "The C++ standard library of the compiler and flags below")
  set(ARGOT_CXX_STANDARD_LIBRARY_OF "${key}" CACHE INTERNAL "")
  set(${out} "${library}" PARENT_SCOPE)
endfunction()
