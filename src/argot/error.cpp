#include "argot/error.hpp"

#include <array>

#include "argot/help.hpp"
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

namespace {

// The literal a tip suggests is the quoted text that ends it.
void append_tip(std::string& out, std::string_view tip, const Palette& palette) {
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
    if (page) return layout_help(*page, look);
    if (is_display_request()) return message;
    const Palette& palette = look.palette;
    std::string out = styled(Role::ErrorLabel, "error:", palette) + " " + message + "\n";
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
