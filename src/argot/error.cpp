/*
 * Renders a ParseError as text: display for the person at the terminal, debug for a short form
 * with only the kind and the message. display picks the first form that applies: a help page, then
 * a bare message for a display request, then the full error with its label, tip, usage and closing
 * hint. Styling goes through the palette of the Presentation passed in.
 */
#include "argot/error.hpp"

#include "argot/help.hpp"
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
    // Reached only by a value that matches no case. A default label would silence the warning the
    // switch is there for.
    return "Unknown";
}

bool ParseError::is_display_request() const {
    return kind == ErrorKind::DisplayHelp || kind == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ||
           kind == ErrorKind::DisplayVersion;
}

namespace {

// The literal a tip suggests is the quoted text that ends it.
void append_tip(std::string& out, std::string_view tip, const Palette& palette) {
    // The size test keeps size() - 2 from wrapping on a lone quote. In "use '--all'" the space
    // before the opening quote is at 3, so the text up to 5 stays plain and the next 11 - 3 - 3 =
    // 5 characters, "--all", are styled. An apostrophe inside a word does not count as an opening
    // quote, having no space before it.
    const std::size_t open = tip.ends_with('\'') && tip.size() > 1 ? tip.rfind(" '", tip.size() - 2) : tip.npos;
    if (open == tip.npos) {
        out += tip;
        return;
    }
    out += tip.substr(0, open + 2);
    append_styled(out, Role::Suggestion, tip.substr(open + 2, tip.size() - open - 3), palette);
    out += '\'';
}

}  // namespace

std::string ParseError::display() const {
    return display(Presentation{});
}

std::string ParseError::display(const Presentation& look) const {
    // A page is laid out only now, with the caller's look, and message is then not used.
    if (page) return layout_help(*page, look);
    if (is_display_request()) return message;
    const Palette& palette = look.palette;
    std::string out = styled(Role::ErrorLabel, "error:", palette) + " " + message + "\n";
    // An empty tip or usage leaves out its whole block, blank line included.
    if (!tip.empty()) {
        out += "\n  " + styled(Role::TipLabel, "tip:", palette) + " ";
        append_tip(out, tip, palette);
        out += "\n";
    }
    if (!usage.empty()) out += "\n" + layout_usage(usage, look);
    out += "\nFor more information, try '" + styled(Role::Literal, "--help", palette) + "'.\n";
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
