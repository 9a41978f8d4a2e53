// What the fuzz targets hold every shown text to: valid UTF-8 with no code
// point a terminal could act on or a reader could not see, and no word of
// that kind copied into it raw. Shared by every target.
#pragma once

#include <optional>
#include <string_view>

#include "argot/text/text.hpp"
#include "argot/text/unicode.hpp"

namespace fuzz_shown {

// C0 and C1 controls and DEL stated plainly, the rest (Cf, Zl, Zp and the
// other classes the rule escapes) by the generated tables.
inline bool is_unsafe(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || argot::needs_escape(code);
}

// Whether any code point of valid UTF-8 is unsafe, a line break counting
// only where it is not allowed.
inline bool any_unsafe(std::string_view text, bool line_breaks_allowed) {
    while (const std::optional<argot::DecodedCodePoint> decoded = argot::decode_utf8(text)) {
        if (is_unsafe(decoded->code) && !(line_breaks_allowed && decoded->code == U'\n')) return true;
        text.remove_prefix(decoded->length);
    }
    return false;
}

// Valid UTF-8, so that nothing is hidden in a broken sequence, and no unsafe
// code point but, where allowed, the line break.
inline bool is_clean(std::string_view text, bool line_breaks_allowed) {
    return argot::is_valid_utf8(text) && !any_unsafe(text, line_breaks_allowed);
}

// A word of valid UTF-8 whose characters, shown raw, would be the kind of
// thing the rule escapes. A line break alone does not count: the layout's own
// breaks may happen to spell out such a word. (A word that is not UTF-8 is
// left to the display's own validity: its stray bytes could match inside a
// valid character of the display.)
inline bool holds_unsafe(std::string_view word) {
    return argot::is_valid_utf8(word) && any_unsafe(word, true);
}

}  // namespace fuzz_shown
