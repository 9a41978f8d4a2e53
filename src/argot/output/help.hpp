// Help and version texts, laid out from the usage model. Formatting only:
// nothing here matches or decides.
//
//     argot::CommandPath root{&tool};
//     argot::CommandPath at{&send, &root};
//     std::string page = argot::render_help(at);    // "Send a message\n\nUsage: tool send ..."
//     std::string usage = argot::render_usage(at);  // "Usage: tool send [OPTIONS] <TARGET>"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/output/usage.hpp"
#include "argot/text/style.hpp"

namespace argot {

std::string possible_values(const ValueType& type);  // "low, medium, high"; empty when any word will do
// The help text (the long one in the long form, where declared), then
// "[required]", "[env: TOOL_LIMIT]", "[default: 500]" and "[possible
// values: low, high]" where there are such.
std::string arg_description(const Arg& arg, HelpDetail detail = HelpDetail::Short);
void append_arg_description(std::string& out, const Arg& arg, HelpDetail detail = HelpDetail::Short);
// The rules the argument takes part in, as help and the man page show them
// after its description: "[required unless --dry-run]", "[requires
// --key]", "[range: 0..=3650]" (a range declared with in_range), and the
// groups that constrain it, "[exactly one of: --tar, --zip]". `command`
// declares the argument; without it only the range is shown.
void append_rule_notes(std::string& out, const Arg& arg, const Command* command, std::size_t from);
// The about text (the long one in the long form, where declared), then
// "[aliases: ls, dir]" where the command shows aliases.
std::string command_description(const Command& command, HelpDetail detail = HelpDetail::Short);
void append_command_description(std::string& out, const Command& command, HelpDetail detail = HelpDetail::Short);
// `text`, then a sentence the engine adds of its own, with a full stop
// between them where the text lacks one: "Say more. Accepted ...".
std::string joined_sentences(std::string_view text, std::string_view sentence);
// The options that commands further out declare as global, outermost first:
// accepted at `path` as if declared there.
std::vector<const Arg*> inherited_globals(const CommandPath& path);

// A help page as gathered from the tree, before it is laid out: what it says,
// not how wide or in which colours. The rows' texts stand one after another
// in the page's one buffer, so that a page of many rows is gathered with a
// few allocations, not a few a row.
struct HelpRow {
    std::size_t left_at = 0;  // "-t, --timeout <TIMEOUT>", "setup", as plain text
    std::size_t left_size = 0;
    std::size_t right_at = 0;  // the description, unwrapped
    std::size_t right_size = 0;
};
struct HelpSection {
    std::string_view title;  // "Options"
    std::vector<HelpRow> rows;
};
struct HelpPage {
    std::string about;
    std::string usage;  // as render_usage gives it
    std::vector<HelpSection> sections;
    std::string after;  // the command's after_help, its lines as written
    std::string text;   // the rows' texts

    std::string_view left(const HelpRow& row) const { return std::string_view(text).substr(row.left_at, row.left_size); }
    std::string_view right(const HelpRow& row) const {
        return std::string_view(text).substr(row.right_at, row.right_size);
    }
};

// Hidden arguments are left out; options with a heading are listed under it,
// after Options, headings in the order they first appear.
HelpPage gather_help(const CommandPath& path, HelpDetail detail = HelpDetail::Short);
// Wrapped to the presentation's width: descriptions at word boundaries with a
// hanging indent under their column, or under their names when the column
// would leave too little room.
std::string layout_help(const HelpPage& page, const Presentation& presentation);
// Usage line(s) wrapped, continuation lines indented past "Usage: ".
std::string layout_usage(std::string_view usage, const Presentation& presentation);
void append_usage(std::string& out, std::string_view usage, const Presentation& presentation);
// The page laid out plain at the default width.
std::string render_help(const CommandPath& path, HelpDetail detail = HelpDetail::Short);
std::string render_version(const Command& command);  // "rook 1.10.10\n"

}  // namespace argot
