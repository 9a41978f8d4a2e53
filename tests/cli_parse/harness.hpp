// Hands a case registry to GoogleTest and turns its verdict into the exit
// status: 0 when every selected case passed, 101 when any failed.
#pragma once

#include <span>

#include "cli_parse/frame.hpp"

namespace rook::cli_parse {

inline constexpr int all_passed_status = 0;
inline constexpr int some_failed_status = 101;

// The harness's own options (--gtest_filter, --gtest_list_tests, ...) stay
// available; the cases are registered in the order of the registry.
int run_cases(int argc, char** argv, std::span<const Case> registry);

// What the harness reports for one run of a case: none when the case did what
// its entry expects.
std::optional<Failure> judge(const Case& entry, Outcome outcome);

}  // namespace rook::cli_parse
