// The single-line debug rendering of records and of the values in them:
// texts quoted and escaped, None / Some(...), lists in brackets.
#pragma once

#include <string>

#include "argot/records/debug.hpp"
#include "argot/records/path_member.hpp"
#include "cli/records.hpp"

namespace rook::cli {

void append_debug(std::string& out, const Cli& cli);
void append_debug(std::string& out, const Commands& command);
void append_debug(std::string& out, const LiveCommands& command);

// The values inside records, rendered by the same rule.
using argot::records::append_debug;
using argot::records::debug;

}  // namespace rook::cli
