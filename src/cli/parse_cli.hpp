// The one entry point of rook's grammar: an argument vector in, a record or
// a parse error out. No state is kept; any number of threads may parse at once.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/result.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/ready_made.hpp"
#include "cli/records.hpp"

namespace rook::cli {

using argot::ErrorKind;
using argot::ParseError;
template <class T>
using Result = argot::Result<T>;

// The first word is the program's name and is not matched. The record
// layer's one call, argot::records::parse<Cli>.
Result<Cli> parse_cli(std::span<const std::string_view> args);
Result<Cli> parse_cli(std::initializer_list<std::string_view> args);
Result<Cli> parse_cli(std::span<const std::string> args);

// The root command `rook` with its whole tree. Cheap: the declarations live
// in static storage and the returned node refers to them.
argot::Command build_command_tree();

// True for the names of the 29 top-level subcommands; aliases are not names.
bool is_top_level_name(std::string_view name);

// From the engine's match of the root to the records.
Result<Cli> extract_cli(argot::Match& root);
Result<Commands> extract_commands(argot::Match& root);
Result<LiveCommands> extract_live_commands(argot::Match& live);

}  // namespace rook::cli

// Compiled once, in extract_cli.cpp with the rest of the grammar's extraction,
// also for a front that parses through the run helper
// (front.parse<rook::cli::Cli>).
extern template argot::Result<rook::cli::Cli> argot::records::parse<rook::cli::Cli>(
    std::span<const std::string_view> words, const argot::Environment& environment);
extern template const argot::Command& argot::records::tree_of<rook::cli::Cli>();
extern template std::optional<std::string> argot::records::ready_made_output<rook::cli::Cli>(const rook::cli::Cli&);
