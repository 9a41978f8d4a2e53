# Runs depot as a user would and checks each outcome's stream, exit status and
# text: relations, what help shows in its short and long forms, and colour
# that follows --color.
# Usage: cmake -DDEPOT=path/to/depot -P check_depot.cmake
cmake_minimum_required(VERSION 3.25)
string(ASCII 27 escape)
set(ENV{COLUMNS} 100)
set(ENV{NO_COLOR} 1)

set(PROGRAM ${DEPOT})
include(${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)

# A required option: in the usage line, marked in help, and missed by name.
case("usage names the required option" 0 out "Usage: depot install --tag <TAG> [OPTIONS] <PACKAGE>...\n"
  install --help)
case("help marks it" 0 out "      --tag <TAG>        Release to install [required]\n" install --help)
case("left off" 2 err "the following required arguments were not provided:\n  --tag <TAG>\n" install curl)
case("given" 0 out "Install { tag: \"v2\", force: false, mirror: None, proxy: None, dump_state: false, package: [\"curl\"] }"
  install --tag v2 curl)

# --help the long texts, -h the short ones; headings and examples either way.
case("--help: the long about" 0 out "Install packages and what they depend on, from the nearest mirror.\n" install --help)
case("--help: an option's long help" 0 out "  -f, --force            Overwrite files that exist" install --help)
case("-h: the short about" 0 out "Install packages\n\nUsage:" install -h)
case("-h: an option's short help" 0 out "  -f, --force            Overwrite\n" install -h)
case("a heading groups options" 0 out "\nNetwork:\n      --mirror <MIRROR>  Where to fetch from\n" install -h)
case("examples after the options" 0 out "\nExamples:\n  depot install --tag v2 curl\n" install -h)

# A hidden option: accepted, never shown nor suggested.
case("a hidden option is accepted" 0 out "dump_state: true" install --tag v2 --dump-state curl)
execute_process(COMMAND ${DEPOT} install --help OUTPUT_VARIABLE help)
string(FIND "${help}" "dump-state" hidden_at)
if(NOT hidden_at EQUAL -1)
  message(SEND_ERROR "help shows the hidden option:\n${help}")
endif()

# Relations.
case("requires" 2 err "the argument '--sign' requires '--key <KEY>', which was not provided" publish --stdin --tar --sign)
case("required unless" 2 err "the argument '--file <FILE>' is required unless '--stdin' is used" publish --tar)
case("exactly one of: none" 2 err "one of these arguments must be used:\n  --tar\n  --zip\n\nUsage: depot publish <--tar|--zip> [OPTIONS]"
  publish --stdin)
case("exactly one of: two" 2 err "only one of these arguments may be used:\n  --tar\n  --zip" publish --stdin --tar --zip)
case("at least one of" 2 err "one of these arguments must be used:\n  --checksum\n  --signature" verify curl)
case("all met" 0 out "Publish { file: None, stdin: true, sign: true, key: Some(\"k\"), tar: false, zip: true }"
  publish --stdin --sign --key k --zip)
case("both checks" 0 out "Verify { checksum: true, signature: true, package: \"curl\" }" verify --checksum --signature curl)

# --color reaches the engine's errors and help, over NO_COLOR, even when the
# line is refused; never keeps them plain.
case("--color always: a coloured error" 2 err "${escape}[1;31merror:${escape}[0m" --color always publish)
case("--color=always: coloured help" 0 out "${escape}[1;4mUsage:" --color=always --help)
case("--color never: plain" 2 err "error: the argument '--file <FILE>'" --color never publish --tar)
