// How a command is used and how each of its arguments is shown, built once
// as tokens with roles. Help, the man page, messages, completions and
// to_args render these tokens, each showing the roles its own way: help
// styles them by a palette, the man page marks names bold and placeholders
// italic.
//
//     usage::plain(usage::line(at));              // "rook poll [OPTIONS] <ID> [MODE]"
//     usage::plain(usage::of(genre, Form::Full));  // "-g, --genre <GENRE>"
//     usage::display(timeout);                     // "--timeout <TIMEOUT>", as messages name it
//     usage::name(verbose, NameForm::Short);       // "-v"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "argot/decl/command_path.hpp"
#include "argot/decl/decl.hpp"

namespace argot {

// Which of an option's names a word used; Negated: `--no-<long>` of a
// negatable flag.
enum class NameForm : std::uint8_t { Long, Short, Negated };

// Whether the usage shows [OPTIONS]: options that only answer with help or
// the version are not part of how a command is used, hidden ones are not
// shown, and those that must be given are spelled out before it.
bool has_options(const Command& command);
std::string value_name_of(const Arg& arg);  // "SESSION_ID"

namespace usage {

enum class TokenRole : std::uint8_t {
    Name,         // "rook live", "--timeout", "-g": typed as shown
    Placeholder,  // "TIMEOUT", "OPTIONS", "COMMAND": stands for words of one's own
    Required,     // "<", ">": around a placeholder that must be filled
    Optional,     // "[", "]": around one that may be left out
    Ellipsis,     // "...": may come more than once
    Separator,    // " ", ", ": between the parts
    Padding,      // blanks holding the place of a short name a column lacks
};

struct Token {
    TokenRole role;
    std::string text;

    friend bool operator==(const Token&, const Token&) = default;
};
using Tokens = std::vector<Token>;

enum class Form : std::uint8_t {
    // One name, a positional always in angle brackets, as a message names
    // the argument: "--timeout <TIMEOUT>", "<TITLE>...".
    Brief,
    // Every name, an optional positional in square brackets, as the usage
    // line and the man page show it: "-g, --genre <GENRE>", "[MODE]"; a
    // negatable flag as "-f, --[no-]force", a delimited list with its
    // further pieces: "--arch <ARCH[,ARCH...]>", "[ARCH[,ARCH...]]...".
    Full,
    // Full, with the place of an absent short name kept blank so that long
    // names line up in help's column: "    --timeout <TIMEOUT>".
    Aligned,
};

Tokens of(const Arg& arg, Form form);
// plain(of(arg, form)), written at the end of `out` without making a token.
void append_plain(std::string& out, const Arg& arg, Form form);
// The command line of the command at `path`: its path, the options that must
// be given, each group of which one must be given (<--tar|--zip>), [OPTIONS]
// where it has others, its positionals in order, then <COMMAND> or
// [COMMAND]. Hidden arguments are left out.
Tokens line(const CommandPath& path);
std::string plain(const Tokens& tokens);

std::string display(const Arg& arg);  // plain(of(arg, Form::Brief))
// The option's name in that form: "--timeout", "-t", "--no-force".
std::string name(const Arg& arg, NameForm form);
// The name a command line gives it: the long one, else the short one; a
// positional's id.
std::string name(const Arg& arg);

}  // namespace usage

std::string render_usage(const CommandPath& path);  // "Usage: rook poll [OPTIONS] <ID> [MODE]"

}  // namespace argot
