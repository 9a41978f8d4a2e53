// The check that a record survives to_args and parse_cli unchanged, for tests
// and fuzz targets: whatever parses must come back the same.
#pragma once

#include <optional>
#include <string>

#include "cli/records.hpp"

namespace rook::cli {

// Nothing when parse_cli(to_args(cli)) gives `cli` back; otherwise one line
// naming the record, the words written and what they parsed to, led by the
// reason from unrepresentable() when there is one.
std::optional<std::string> round_trip_problem(const Cli& cli);

inline bool round_trips(const Cli& cli) {
    return !round_trip_problem(cli);
}

}  // namespace rook::cli
