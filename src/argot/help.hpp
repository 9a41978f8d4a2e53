// Help, usage and version texts, and the forms in which messages name an
// argument. Formatting only: nothing here matches or decides.
#pragma once

#include <string>

#include "argot/decl.hpp"

namespace argot {

// A command and the commands above it, innermost first. Lives on the stack
// of the parse, so naming a path costs nothing until a text is needed.
struct CommandPath {
    const Command* command;
    const CommandPath* parent = nullptr;
};

std::string path_name(const CommandPath& path);      // "rook live start"
std::string value_name_of(const Arg& arg);           // "SESSION_ID"
std::string arg_display(const Arg& arg);             // "--timeout <TIMEOUT>", "<ID>", "[MESSAGE]..."
std::string possible_values(const ValueType& type);  // "low, medium, high"; empty when any word will do
// The help text, then "[default: 500]" and "[possible values: low, high]"
// where there are such.
std::string arg_description(const Arg& arg);
std::string render_usage(const CommandPath& path);  // "Usage: rook poll [OPTIONS] <ID> [MODE]"
std::string render_help(const CommandPath& path);
std::string render_version(const Command& command);  // "rook 1.10.10\n"

inline constexpr std::string_view help_subcommand_name = "help";
inline constexpr std::string_view help_subcommand_about = "Print this message or the help of the given subcommand(s)";

}  // namespace argot
