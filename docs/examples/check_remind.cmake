# The guide's record-layer example does what the guide says it does.
cmake_minimum_required(VERSION 3.25)
set(PROGRAM ${REMIND})
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
expect("the defaults" 0 out "Remind { message: [\"tea\"], after: None, times: 1, urgency: normal }\n" tea)
expect("a duration of its own and an enum" 0 out
  "Remind { message: [\"tea\", \"now\"], after: Some(7200s), times: 3, urgency: high }\n"
  tea now --after 2h -n 3 --urgency high)
expect("a bad duration" 2 err "invalid value '2d' for '--after <AFTER>': expected a number of seconds" tea --after 2d)
expect("a mistyped enum word" 2 err "tip: a similar value exists: 'high'" tea --urgency hihg)
expect("a required list" 2 err "<MESSAGE>..." )
expect("help" 0 out "[default: normal] [possible values: low, normal, high]" --help)
expect("help" 0 out "[default: 1]" --help)
