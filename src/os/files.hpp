// Files the program writes itself, apart from the system's side of the run
// helper (native.hpp), so that a program which only parses does not include
// <filesystem>.
//
//     if (!argot::os::replace_file(target, text)) ...;
#pragma once

#include <filesystem>
#include <string_view>

namespace argot::os {

// Replaces the file at `target` with `contents`, whole or not at all: writes
// a new file beside it, created exclusively under a name no one can plant in
// advance (a link left at a guessable name is never followed), then renames
// it over the target. False when any step fails; the new file is then gone.
[[nodiscard]] bool replace_file(const std::filesystem::path& target, std::string_view contents);

}  // namespace argot::os
