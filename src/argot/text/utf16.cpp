/*
 * Converts between UTF-16 and UTF-8 one code point at a time. Towards UTF-8, two units that form a
 * surrogate pair are joined before append_utf8 writes them, and a lone one is written by its own
 * value. The way back lets decode_utf8 take a code point off the front, and append_utf16 splits it
 * where it needs two units.
 */
#include "argot/text/utf16.hpp"

#include <cstdint>

#include "argot/text/text.hpp"

namespace argot {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Each byte after the first carries six bits under the marker 0x80, so U+20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t code) {
    const auto byte = [&](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void append_utf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low unit went out with its partner; without this step it would be written again
            // as a lone one.
            ++i;
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

std::u16string utf16_from_utf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        // Surrogates are taken as code points: they are how a lone one was written.
        const auto decoded = decode_utf8(bytes, Surrogates::accepted);
        append_utf16(out, decoded ? decoded->code : replacement);
        // After a failed decode one byte is dropped, so the loop still moves on and tries again at
        // the next byte.
        bytes.remove_prefix(decoded ? decoded->length : 1);
    }
    return out;
}

}  // namespace argot
