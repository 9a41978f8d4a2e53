#include "argot/error.hpp"

#include <array>

#include "argot/text.hpp"

namespace argot {

std::string_view kind_name(ErrorKind kind) {
    static constexpr std::array<std::string_view, 17> names{
        "InvalidValue",
        "UnknownArgument",
        "InvalidSubcommand",
        "NoEquals",
        "ValueValidation",
        "TooManyValues",
        "TooFewValues",
        "WrongNumberOfValues",
        "ArgumentConflict",
        "MissingRequiredArgument",
        "MissingSubcommand",
        "InvalidUtf8",
        "DisplayHelp",
        "DisplayHelpOnMissingArgumentOrSubcommand",
        "DisplayVersion",
        "Io",
        "Format",
    };
    return names.at(static_cast<std::size_t>(kind));
}

bool ParseError::is_display_request() const {
    return kind == ErrorKind::DisplayHelp || kind == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ||
           kind == ErrorKind::DisplayVersion;
}

std::string ParseError::display() const {
    if (is_display_request()) return message;
    std::string out = "error: " + message + "\n";
    if (!tip.empty()) out += "\n  tip: " + tip + "\n";
    if (!usage.empty()) out += "\n" + usage + "\n";
    out += "\nFor more information, try '--help'.\n";
    return out;
}

std::string ParseError::debug() const {
    std::string out = "ParseError { kind: ";
    out += kind_name(kind);
    out += ", message: ";
    append_quoted_debug(out, message);
    out += " }";
    return out;
}

}  // namespace argot
