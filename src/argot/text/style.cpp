/*
 * Wraps a text in its role's start sequence and the palette's reset; when the start or the text is
 * empty, the text goes out bare, without a reset.
 */
#include "argot/text/style.hpp"

namespace argot {

void append_styled(std::string& out, Role role, std::string_view text, const Palette& palette) {
    const std::string_view start = palette.start[static_cast<std::size_t>(role)];
    if (start.empty() || text.empty()) {
        out += text;
        return;
    }
    out += start;
    out += text;
    out += palette.reset;
}

std::string styled(Role role, std::string_view text, const Palette& palette) {
    std::string out;
    append_styled(out, role, text, palette);
    return out;
}

}  // namespace argot
