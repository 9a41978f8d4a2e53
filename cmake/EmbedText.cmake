# Text files compiled into a target as string constants, so that a program in
# another language (a shell script) can live in a file of its own, where that
# language's own tools check it. Pure CMake, run at build time by the host's
# cmake: no xxd, and it works the same when cross-compiling.
#
#   embed_text(TARGET target NAMESPACE ns NAME name FILE path)
#
# adds a generated source to `target` that defines
#   extern const std::string_view ns::name;  // the file's bytes, unchanged
# for the sources that declare it.

if(CMAKE_SCRIPT_MODE_FILE)
  # Run as `cmake -P` with INPUT, OUTPUT, NAMESPACE and NAME.
  file(READ "${INPUT}" hex HEX)
  # Sixteen bytes to a line, each as a character literal: a string literal
  # would need a delimiter that the text cannot contain, and some compilers
  # limit a literal's length.
  string(REGEX REPLACE "(................................)" "\\1\n    " hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  file(WRITE "${OUTPUT}"
    "// Generated from ${INPUT}; edit that file instead.\n"
    "#include <string_view>\n\n"
    "namespace ${NAMESPACE} {\n"
    "namespace {\n"
    "constexpr char ${NAME}_bytes[] = {\n    ${bytes}'\\0'};\n"
    "}  // namespace\n"
    "extern const std::string_view ${NAME};\n"
    "const std::string_view ${NAME}{${NAME}_bytes, sizeof ${NAME}_bytes - 1};\n"
    "}  // namespace ${NAMESPACE}\n")
  return()
endif()

function(embed_text)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;NAMESPACE;NAME;FILE" "")
  get_filename_component(input "${arg_FILE}" ABSOLUTE)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${arg_NAME}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${input} -DOUTPUT=${output} -DNAMESPACE=${arg_NAMESPACE}
      -DNAME=${arg_NAME} -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${input}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding ${arg_FILE}"
    VERBATIM)
  target_sources(${arg_TARGET} PRIVATE "${output}")
endfunction()
