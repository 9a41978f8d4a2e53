/*
 * Turns a parse outcome that is not a record into output and an exit status. The error's kind
 * picks the stream, and then that stream's terminal state and the environment pick colour and
 * width; the stream comes first because one may be piped while the other is a terminal. A failed
 * write replaces the intended status with failure_status.
 */
#include "platform/run.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace rook::platform {
namespace {

std::optional<std::string_view> variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

}  // namespace

Reply reply_to(const argot::ParseError& error) {
    using argot::ErrorKind;
    if (error.kind == ErrorKind::DisplayHelp || error.kind == ErrorKind::DisplayVersion) {
        return {Stream::Out, success_status};
    }
    return {Stream::Err, usage_status};
}

bool colour_wanted(bool is_terminal, const ColourVariables& variables) {
    if (variables.no_color && !variables.no_color->empty()) return false;
    if (variables.clicolor == "0" || variables.term == "dumb") return false;
    // Any value but "0" forces colour, even an empty one, so a pipe can get it too. NO_COLOR,
    // CLICOLOR=0 and TERM=dumb have already returned and win over this.
    const bool forced = variables.clicolor_force && *variables.clicolor_force != "0";
    return is_terminal || forced;
}

std::size_t help_width(std::optional<std::size_t> terminal_columns, std::optional<std::string_view> columns_variable) {
    std::size_t width = argot::default_width;
    if (terminal_columns && *terminal_columns > 0) {
        width = *terminal_columns;
    } else if (columns_variable) {
        std::size_t columns = 0;
        const char* end = columns_variable->data() + columns_variable->size();
        const auto [at, failure] = std::from_chars(columns_variable->data(), end, columns);
        // The whole value must be a number above 0: "80x" stops at the x, so `at` is not `end` and
        // the default stays.
        if (failure == std::errc() && at == end && columns > 0) width = columns;
    }
    return std::min(width, argot::default_width);
}

argot::Presentation presentation_for(Stream stream) {
    const ColourVariables variables{
        .no_color = variable("NO_COLOR"),
        .clicolor = variable("CLICOLOR"),
        .clicolor_force = variable("CLICOLOR_FORCE"),
        .term = variable("TERM"),
    };
    argot::Presentation presentation{.width = help_width(terminal_width(stream), variable("COLUMNS"))};
    if (colour_wanted(is_terminal(stream), variables) && enable_colour_sequences(stream)) {
        presentation.palette = argot::ansi_palette;
    }
    return presentation;
}

int Front::show(const argot::ParseError& error) const {
    const Reply reply = reply_to(error);
    argot::Presentation presentation = presentation_for(reply.stream);
    presentation.messages = messages_;
    return write(reply.stream, error.display(presentation), reply.status);
}

// Calls write_all() directly, not write(), which would report its own failure here again and could
// recurse without end.
void Front::report(std::string_view problem) const {
    (void)write_all(Stream::Err, std::string(program_) + ": " + std::string(problem) + "\n");
}

int Front::write(Stream stream, std::string_view text, int status) const {
    errno = 0;
    if (write_all(stream, text)) return status;
    // Saved before the strings below are built, since later library calls may overwrite errno.
    const int cause = errno;
    std::string problem(stream == Stream::Out ? messages_->cannot_write_output : messages_->cannot_write_errors);
    if (cause != 0) problem += std::string(": ") + std::strerror(cause);
    report(problem);
    return failure_status;
}

}  // namespace rook::platform
