/*
 * Decides how an outcome is shown from values the caller has already gathered: the stream and
 * status for a parse error, whether to colour, and how wide help may be. The functions keep no
 * state and read no environment themselves, so they can be called in any order. The constant
 * tables at the end are lent out as spans for the man page.
 */
#include "rook/front.hpp"

#include <algorithm>
#include <charconv>

namespace rook::front {

Reply reply_to(const argot::ParseError& error) {
    using argot::ErrorKind;
    if (error.kind == ErrorKind::DisplayHelp || error.kind == ErrorKind::DisplayVersion) {
        return {platform::Stream::Out, success_status};
    }
    return {platform::Stream::Err, usage_status};
}

bool colour_wanted(bool is_terminal, const ColourVariables& variables) {
    // An empty NO_COLOR counts as unset. This veto and the next return before the force is looked
    // at, so NO_COLOR=1 beats CLICOLOR_FORCE=1.
    if (variables.no_color && !variables.no_color->empty()) return false;
    if (variables.clicolor == "0" || variables.term == "dumb") return false;
    // Set but empty still forces, since only "0" is excluded.
    const bool forced = variables.clicolor_force && *variables.clicolor_force != "0";
    return is_terminal || forced;
}

std::size_t help_width(std::optional<std::size_t> terminal_columns, std::optional<std::string_view> columns_variable) {
    std::size_t width = argot::default_width;
    // A reported width of 0 counts as unknown and falls through to COLUMNS.
    if (terminal_columns && *terminal_columns > 0) {
        width = *terminal_columns;
    } else if (columns_variable) {
        std::size_t columns = 0;
        const char* end = columns_variable->data() + columns_variable->size();
        // The whole value must be digits: "80x" stops before the end, and an empty or overflowing
        // value sets failure, so each keeps the default.
        const auto [at, failure] = std::from_chars(columns_variable->data(), end, columns);
        if (failure == std::errc() && at == end && columns > 0) width = columns;
    }
    return std::min(width, argot::default_width);
}

namespace {

constexpr argot::ManExitStatus exit_statuses[] = {
    {success_status, "The command line was understood, or help or the version was asked for and shown."},
    {failure_status,
     "The output could not be written (a closed pipe, a full disk), or memory ran out; a "
     "one-line message on standard error says which, when it can still be written."},
    {usage_status,
     "The command line was not understood, or gave nothing at all (the help is then shown on "
     "standard error)."},
};

constexpr argot::ManExample examples[] = {
    {"rook poll myid --session-id abc-123-uuid", "Shows the record that the command line parses into."},
    {"rook live amend-signoff brindle note --period 5",
     "Everything after the first word of the message belongs to it, words that look like options too."},
    {"rook sen x", "Fails with status 2 and suggests the subcommand meant: send."},
    {"rook help live", "Shows the help of the live subcommands."},
};

}  // namespace

std::span<const argot::ManExitStatus> manual_exit_statuses() {
    return exit_statuses;
}

std::span<const argot::ManExample> manual_examples() {
    return examples;
}

}  // namespace rook::front
