// A manual page in roff with the man macros, made from a command tree: what
// the help of every visible command says, on one page.
//
//     std::string page = argot::render_manpage(tool, {.section = "1"});  // install as man1/tool.1
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "argot/decl/decl.hpp"

namespace argot {

// What the tree cannot tell: how the program ends, and how it is used.
struct ManExitStatus {
    int status;
    std::string_view meaning;
};
struct ManExample {
    std::string_view command_line;
    std::string_view meaning;
};

struct ManPageInfo {
    std::string_view section = "1";
    std::string_view date{};  // empty: the page carries no date, so builds repeat exactly
    std::string_view manual = "User Commands";
    std::span<const ManExitStatus> exit_statuses{};  // none: no EXIT STATUS section
    std::span<const ManExample> examples{};          // none: no EXAMPLES section
};

std::string render_manpage(const Command& root, const ManPageInfo& info);

// Text for one line of roff, printed as given: backslashes, hyphens, quotes
// and every character outside ASCII become escapes, invalid UTF-8 becomes
// U+FFFD, and line breaks and other control characters become blanks.
std::string roff_escape(std::string_view text);

}  // namespace argot
