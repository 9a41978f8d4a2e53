// The path of command names down to the command being read.
//
//     argot::CommandPath root{&tool};
//     argot::CommandPath at{&send, &root};
//     argot::path_name(at);  // "tool send"
#pragma once

#include <string>

#include "argot/decl/decl.hpp"

namespace argot {

// A command and the commands above it, innermost first. Lives on the stack
// of the parse, so naming a path costs nothing until a text is needed.
struct CommandPath {
    const Command* command;
    const CommandPath* parent = nullptr;
};

std::string path_name(const CommandPath& path);  // "rook live start"

}  // namespace argot
