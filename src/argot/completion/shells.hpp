// Every shell that completion scripts are written for. A shell is one
// writer file beside bash.cpp (the data of the model in the shell's terms,
// then its program file, program.<shell>, embedded at build time), an entry
// in `Shell`, and a row below.
#pragma once

#include <string>
#include <string_view>

#include "argot/completion/scripts.hpp"

namespace argot::completion {

// Only named here (model.hpp), so that what reads the shells' names while
// compiling, as every program's records do, does not parse the model.
struct Model;

std::string write_bash(const Model& model);
std::string write_zsh(const Model& model);
std::string write_fish(const Model& model);
std::string write_powershell(const Model& model);

struct ShellWriter {
    Shell shell;
    std::string_view name;  // as rook-gen takes it
    std::string (*write)(const Model&);
};

inline constexpr ShellWriter shell_writers[] = {
    {Shell::Bash, "bash", write_bash},
    {Shell::Zsh, "zsh", write_zsh},
    {Shell::Fish, "fish", write_fish},
    {Shell::PowerShell, "powershell", write_powershell},
};

}  // namespace argot::completion
