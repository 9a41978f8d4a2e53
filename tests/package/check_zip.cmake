# Makes the Windows zip with cpack, checks what it holds, unpacks it and runs
# the unpacked rook.exe (through the emulator: Wine).
# Usage: cmake -DBUILD=<build dir> -DCPACK=<cpack> -DEMULATOR=<emulator;args> -P check_zip.cmake
cmake_minimum_required(VERSION 3.25)
set(scratch ${BUILD}/tests/package/zip)
file(REMOVE_RECURSE ${scratch})

function(fail what)
  message(FATAL_ERROR "FAIL: ${what}")
endfunction()

execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${scratch}/out
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  fail("cpack makes the zip:\n${log}")
endif()
file(GLOB zips ${scratch}/out/*.zip)
list(LENGTH zips count)
if(NOT count EQUAL 1)
  fail("cpack makes one zip, not: ${zips}")
endif()

file(ARCHIVE_EXTRACT INPUT ${zips} DESTINATION ${scratch}/unpacked)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${scratch}/unpacked ${scratch}/unpacked/*)
list(SORT files)
# One folder named for the version, holding the program, its completion and the text.
get_filename_component(folder ${zips} NAME_WLE)
set(want ${folder}/README.txt ${folder}/rook-completion.ps1 ${folder}/rook.exe)
if(NOT files STREQUAL want)
  fail("the zip holds ${want}, not ${files}")
endif()
set(unpacked ${scratch}/unpacked/${folder})

file(READ ${unpacked}/rook-completion.ps1 script)
if(NOT script MATCHES "Register-ArgumentCompleter")
  fail("rook-completion.ps1 registers a completer")
endif()
file(READ ${unpacked}/README.txt readme)
if(NOT readme MATCHES "\\$PROFILE" OR NOT readme MATCHES "rook-completion\\.ps1")
  fail("README.txt tells how to load rook-completion.ps1 from $PROFILE")
endif()

# The script loads in a real PowerShell where there is one (it registers, and runs nothing).
find_program(PWSH pwsh PATHS $ENV{HOME}/.dotnet/tools)
if(PWSH)
  execute_process(COMMAND ${PWSH} -NoProfile -NonInteractive -File ${unpacked}/rook-completion.ps1
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    fail("rook-completion.ps1 loads in pwsh: status ${status}\n${out}")
  endif()
else()
  message(STATUS "no pwsh here: the script's loading is not tried")
endif()

execute_process(COMMAND ${EMULATOR} ${unpacked}/rook.exe --version
  RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT version MATCHES "^rook [0-9.]+\n$")
  fail("the unpacked rook.exe runs: status ${status}, '${version}' ${errors}")
endif()
message(STATUS "the zip holds rook.exe, its PowerShell completion and how to load it; rook.exe runs")
