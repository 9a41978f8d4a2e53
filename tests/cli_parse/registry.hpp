// The 43 parse cases of rook's grammar, sorted by name.
#pragma once

#include <span>

#include "cli_parse/frame.hpp"

namespace rook::cli_parse {

std::span<const Case> registry();

}  // namespace rook::cli_parse
