/*
 * Converts between UTF-16 and UTF-8 with a decoder of its own. decode_one reports a code point and
 * the bytes it took, and utf16_from_utf8 removes that many before asking again, so its length must
 * never be 0. Surrogates pass through both directions as ordinary values: a lone D800 becomes ED
 * A0 80 and comes back as D800.
 */
#include "argot/utf16.hpp"

#include <cstdint>

namespace argot {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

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
    // What is left fits in twenty bits, ten for each unit: U+1F600 leaves 0xF600, which gives D83D
    // DE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

struct Decoded {
    char32_t code;
    std::size_t length;  // bytes taken; at least one
};

// One code point from the front of the bytes. Surrogates are accepted as
// code points here: they are how a lone surrogate was written.
Decoded decode_one(std::string_view s) {
    // Read as unsigned, since bytes from 0x80 up are negative where char is signed. The caller
    // must pass at least one byte.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    // The smallest value that needs the sequence's length. It turns away overlong forms: C0 80
    // decodes to 0, below 0x80.
    char32_t min = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
        return {replacement, 1};
    }
    if (s.size() < length) return {replacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        // Only the lead byte is given up, so what follows is decoded afresh: E2 82 41 yields
        // U+FFFD twice and then 'A'.
        if ((byte(i) & 0xC0) != 0x80) return {replacement, 1};
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Four bytes can hold more than Unicode has: F4 90 80 80 comes to 0x110000.
    if (code < min || code > 0x10FFFF) return {replacement, 1};
    return {code, length};
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

std::u16string utf16_from_utf8(std::string_view bytes) {
    std::u16string out;
    // Enough for the whole result, as no sequence gives more units than it has bytes.
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const Decoded decoded = decode_one(bytes);
        append_utf16(out, decoded.code);
        bytes.remove_prefix(decoded.length);
    }
    return out;
}

}  // namespace argot
