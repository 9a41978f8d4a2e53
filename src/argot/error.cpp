#include "argot/error.hpp"

#include "argot/text.hpp"

namespace argot {

std::string_view kind_name(ErrorKind kind) {
    // A switch, not a table: the compiler warns of a kind added without a name.
    switch (kind) {
        case ErrorKind::InvalidValue: return "InvalidValue";
        case ErrorKind::UnknownArgument: return "UnknownArgument";
        case ErrorKind::InvalidSubcommand: return "InvalidSubcommand";
        case ErrorKind::NoEquals: return "NoEquals";
        case ErrorKind::ValueValidation: return "ValueValidation";
        case ErrorKind::TooManyValues: return "TooManyValues";
        case ErrorKind::TooFewValues: return "TooFewValues";
        case ErrorKind::WrongNumberOfValues: return "WrongNumberOfValues";
        case ErrorKind::ArgumentConflict: return "ArgumentConflict";
        case ErrorKind::MissingRequiredArgument: return "MissingRequiredArgument";
        case ErrorKind::MissingSubcommand: return "MissingSubcommand";
        case ErrorKind::InvalidUtf8: return "InvalidUtf8";
        case ErrorKind::DisplayHelp: return "DisplayHelp";
        case ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand: return "DisplayHelpOnMissingArgumentOrSubcommand";
        case ErrorKind::DisplayVersion: return "DisplayVersion";
        case ErrorKind::Io: return "Io";
        case ErrorKind::Format: return "Format";
    }
    return "Unknown";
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
