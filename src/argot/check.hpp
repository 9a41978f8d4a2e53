// What a command's words must satisfy together, checked once they are all
// matched, and the values that absent arguments then take.
//
//     if (auto failure = argot::check_and_complete(at, match)) return *failure;  // conflicts, required, defaults
#pragma once

#include <optional>

#include "argot/error.hpp"
#include "argot/match.hpp"
#include "argot/usage.hpp"

namespace argot {

// In this order: a required subcommand, conflicts, required arguments,
// groups; then flags that were not given record false and defaults apply.
std::optional<ParseError> check_and_complete(const CommandPath& at, Match& match);

}  // namespace argot
