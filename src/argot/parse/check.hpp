// What a command's words must satisfy together, checked once they are all
// matched, and the values that absent arguments then take. A broken rule
// comes back as facts (violation.hpp), not as an error: checking knows
// neither the command's path nor how anything is worded or laid out.
//
//     if (auto broken = argot::check_and_complete(match, environment)) return argot::violated(at, *broken);
#pragma once

#include <optional>

#include "argot/error/violation.hpp"
#include "argot/parse/environment.hpp"
#include "argot/parse/match.hpp"

namespace argot {

// The match's command's rules, in this order: arguments left out take their
// environment variable's value; then a required subcommand, conflicts,
// required arguments, groups; then flags that were not given record false
// and defaults apply.
std::optional<Violation> check_and_complete(Match& match, const Environment& environment = {});

}  // namespace argot
