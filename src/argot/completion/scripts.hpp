// Shell completion scripts made from a command tree. Each script carries the
// tree as data and walks the words before the cursor as the parser would, so
// completing needs no call to the program and cannot drift from its grammar.
//
//     std::string script = argot::render_completion(tool, argot::Shell::Bash);
//     // or from a name the user typed: argot::shell_named("zsh")
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "argot/decl/decl.hpp"

namespace argot {

enum class Shell : std::uint8_t { Bash, Zsh, Fish, PowerShell };

// "bash", "zsh", "fish" or "powershell".
std::optional<Shell> shell_named(std::string_view name);

// The script that completes the program named like `root`. Offers what help
// shows: no hidden subcommand, no hidden alias, and the options that commands
// above declare as global at every level below them. Hidden names and
// aliases are still recognised on the line, so the words after them complete.
// A shell with no script of its own gets the one that asks the program
// (render_registration, argot/completion/register.hpp).
std::string render_completion(const Command& root, Shell shell);

}  // namespace argot
