// The path of command names and how a command's usage and an argument are
// shown: what help, man page and messages all name things by. Nothing here
// lays out a page.
//
//     argot::CommandPath root{&tool};
//     argot::CommandPath at{&send, &root};
//     std::string usage = argot::render_usage(at);  // "Usage: tool send [OPTIONS] <TARGET>"
#pragma once

#include <string>
#include <vector>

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
std::string path_name(const CommandPath& path);  // "rook live start"
std::string value_name_of(const Arg& arg);       // "SESSION_ID"
std::string arg_display(const Arg& arg);         // "--timeout <TIMEOUT>", "<ID>", "<MESSAGE>..."
std::string positional_usage(const Arg& arg);    // "<ID>", "[MODE]", "[WORDS]..."
// The options that commands further out declare as global, outermost first:
// accepted at `path` as if declared there.
std::vector<const Arg*> inherited_globals(const CommandPath& path);
std::string render_usage(const CommandPath& path);  // "Usage: rook poll [OPTIONS] <ID> [MODE]"

}  // namespace argot
