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

// Whether the usage shows [OPTIONS]: options that only answer with help or
// the version are not part of how a command is used.
bool has_options(const Command& command);
std::string path_name(const CommandPath& path);     // "rook live start"
std::string value_name_of(const Arg& arg);          // "SESSION_ID"
std::string arg_display(const Arg& arg);            // "--timeout <TIMEOUT>", "<ID>", "[MESSAGE]..."
std::string arg_description(const Arg& arg);        // the help text, then "[default: 500]" where there is one
std::string render_usage(const CommandPath& path);  // "Usage: rook poll [OPTIONS] <ID> [MODE]"
std::string render_help(const CommandPath& path);
std::string render_version(const Command& command);  // "rook 1.10.10\n"

}  // namespace argot
