// Words and texts written into the scripts, quoted so that each shell reads
// them back unchanged and runs nothing in them.
#pragma once

#include <string>
#include <string_view>

namespace argot::completion {

// POSIX single quotes, which bash and zsh read alike.
std::string sh_quote(std::string_view text);
// The word bare when it needs no quotes, else sh_quote.
std::string sh_word(std::string_view word);

// Single quotes as fish reads them, where the backslash is special too.
std::string fish_quote(std::string_view text);
std::string fish_word(std::string_view word);

// PowerShell single quotes: every kind of single quote it reads, the
// typographic ones too, is doubled.
std::string ps_quote(std::string_view text);

// A name for shell functions: letters, digits and underscores only.
std::string identifier(std::string_view name);

// A script's program file with its placeholder prefix ARGOT replaced by
// `prefix`, so that two programs' functions never meet in one shell.
std::string fill_program(std::string_view program, std::string_view prefix);

// The comment that opens every script.
std::string script_header(std::string_view shell, std::string_view program);

}  // namespace argot::completion
