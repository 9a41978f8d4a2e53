# The guide's first example does what the guide says it does.
cmake_minimum_required(VERSION 3.25)
set(PROGRAM ${GREET})
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
expect("two formal greetings" 0 out "Good day, 'Ada'\nGood day, 'Ada'\n" Ada -n 2 --mood formal)
expect("a flag and the defaults" 0 out "Hello, 'Ada'! (loudly)\n" Ada --shout)
expect("a mistyped mood" 2 err "tip: a similar value exists: 'formal'" Ada --mood formla)
expect("a negative count" 2 err "negative numbers are not accepted" Ada -n -1)
expect("help" 0 out "[possible values: warm, formal, curt]" --help)
