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

// The values absent arguments take, as check_and_complete gives them (the
// variable, the settings, then the default, or false and 0 for a flag and a
// count), without a rule checked: for the words before a completion's
// cursor, which rarely make a whole line. A value refused is left out.
void complete_leniently(Match& match, const Environment& environment);

}  // namespace argot
