// The scripts that register a program's own completion with a shell: they
// hold no grammar, only ask the program (request.hpp) at each Tab and hand
// its answer to the shell, quoted the shell's way. Nothing from the line or
// the answer is ever evaluated: words go to the program as arguments, and
// candidates come back as data.
//
//     std::string script = argot::render_registration(tool, argot::Shell::Fish);
//     // bash: source <(tool-completions); PowerShell: in $PROFILE
#pragma once

#include <string>

#include "argot/completion/scripts.hpp"
#include "argot/decl/decl.hpp"

namespace argot {

// The registration of the program named like `root`, for `shell`. The
// PowerShell script registers the name and the name with ".exe".
std::string render_registration(const Command& root, Shell shell);

}  // namespace argot
