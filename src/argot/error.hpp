// Parse errors as values. Requests for help or the version travel the same
// road: their message is the text to show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "argot/style.hpp"

namespace argot {

struct HelpPage;

enum class ErrorKind : std::uint8_t {
    InvalidValue,
    UnknownArgument,
    InvalidSubcommand,
    NoEquals,
    ValueValidation,
    TooManyValues,
    TooFewValues,
    WrongNumberOfValues,
    ArgumentConflict,
    MissingRequiredArgument,
    MissingSubcommand,
    InvalidUtf8,
    DisplayHelp,
    DisplayHelpOnMissingArgumentOrSubcommand,
    DisplayVersion,
    Io,
    Format,
};

std::string_view kind_name(ErrorKind kind);

struct ParseError {
    ErrorKind kind;
    std::string message;
    std::string usage{};  // the usage line(s) of the command in error, if known
    std::string tip{};    // one line of advice, if any
    // A help request's page, for a front to lay out at another width or in
    // colour; the message is the same page laid out plain.
    std::shared_ptr<const HelpPage> page{};

    // Help and version requests: the message is meant for stdout, not an error.
    bool is_display_request() const;
    // What a person sees: "error: ...", the tip, the usage and a pointer to --help;
    // for a display request, the message alone.
    std::string display() const;
    // The same, laid out to the presentation's width, in its palette.
    std::string display(const Presentation& look) const;
    // One line: ParseError { kind: ..., message: "..." }
    std::string debug() const;
};

}  // namespace argot
