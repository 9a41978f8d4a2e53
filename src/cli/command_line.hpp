// The inverse of parse_cli: the argument vector that parses back to a record.
// rook spawns itself, so a parent builds its child's command line from the
// record the child is meant to see, never by pasting words together.
//
// The vector is canonical, the same for every command line that gives the
// record:
//   - "rook", then the name of each command level: the canonical name, never
//     an alias.
//   - At each level, flags and options first, in declaration order. A flag is
//     written only when true. An option is always written joined,
//     `--name=value`: that form carries any value, an empty one or one that
//     begins with '-' or holds '=' included, whatever word follows it.
//   - Values that have a default are always written, so the line states every
//     value the child acts on, whatever its built-in defaults are.
//   - Then the positionals in declaration order: an absent optional one is
//     left out (only the last positionals can be optional), a list gives all
//     its words. When one of these words would read as an option (it begins
//     with '-' and is longer than one character, "--" included), a single
//     "--" stands between the options and the positionals. Options come
//     first because "--" and a trailing list's first word both end option
//     matching.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/records.hpp"

namespace rook::cli {

std::vector<std::string> to_args(const Cli& cli);
std::vector<std::string> to_args(const Commands& command);
std::vector<std::string> to_args(const LiveCommands& command);  // "rook", "live", ...

// Why parse_cli(to_args(cli)) cannot give `cli` back, or nothing when it
// does. Such records are exactly those no command line yields: a text that
// is not valid UTF-8 (paths may hold any bytes), two arguments declared as
// conflicting both given (`list --all --offline`), or a `Cli` without a
// command (rook given no command shows its help, `rook --` included).
// Independently of this, a word holding '\0' parses in memory but cannot
// pass through exec.
std::optional<std::string> unrepresentable(const Cli& cli);

}  // namespace rook::cli
