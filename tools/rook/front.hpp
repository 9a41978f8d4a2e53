// The decisions of rook's front, apart from the system calls that feed them:
// which stream an outcome goes to, how the process ends, how wide help may
// be and whether to colour it. Pure functions, so a table can hold each.
#pragma once

#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <string_view>

#include "argot/error.hpp"
#include "argot/manpage.hpp"
#include "platform/platform.hpp"

namespace rook::front {

inline constexpr int success_status = 0;
inline constexpr int failure_status = 1;  // the output could not be written, or memory ran out
inline constexpr int usage_status = 2;    // the command line was not understood, or was empty

// Where an outcome is written and the status the process then ends with.
struct Reply {
    platform::Stream stream;
    int status;
};

// Help and version asked for go to stdout and succeed; help shown because
// nothing was given is a usage error like any other.
Reply reply_to(const argot::ParseError& error);
inline constexpr Reply parsed_reply{platform::Stream::Out, success_status};

// The variables by which people switch colour; nullopt when unset.
struct ColourVariables {
    std::optional<std::string_view> no_color{};
    std::optional<std::string_view> clicolor{};
    std::optional<std::string_view> clicolor_force{};
    std::optional<std::string_view> term{};
};

// Colour only on a terminal, unless CLICOLOR_FORCE (set, not "0") asks for it
// anywhere; never with NO_COLOR non-empty, CLICOLOR=0 or TERM=dumb.
bool colour_wanted(bool is_terminal, const ColourVariables& variables);

// The terminal's columns, else COLUMNS when it is a positive number, else
// the default; never more than the default.
std::size_t help_width(std::optional<std::size_t> terminal_columns, std::optional<std::string_view> columns_variable);

// What the man page says of rook's exit statuses, and a few command lines.
std::span<const argot::ManExitStatus> manual_exit_statuses();
std::span<const argot::ManExample> manual_examples();

// The body's status; when memory runs out, the one-line message is reported
// and the status is failure, instead of an abort.
template <class Body, class Report>
int guarded(Body body, Report report) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        report("out of memory");
        return failure_status;
    }
}

}  // namespace rook::front
