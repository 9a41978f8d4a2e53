// What rook's man page says of the front: its exit statuses (the run
// helper's, argot/run/run.hpp) and a few command lines.
#pragma once

#include <span>

#include "argot/output/manpage.hpp"

namespace rook::front {

std::span<const argot::ManExitStatus> manual_exit_statuses();
std::span<const argot::ManExample> manual_examples();

}  // namespace rook::front
