// What kind of outcome a parse that gives no match has: the 17 kinds. A
// header of its own, so the value layer can say why a word is refused without
// knowing what an error carries.
#pragma once

#include <cstdint>
#include <string_view>

namespace argot {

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

constexpr std::string_view kind_name(ErrorKind kind) {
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

}  // namespace argot
