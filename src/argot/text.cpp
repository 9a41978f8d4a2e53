/*
 * Walks byte strings as UTF-8 to validate, repair, measure or quote them. The walks ask
 * utf8_sequence_length about the front of the remaining bytes; validation stops at a 0, while the
 * others treat that byte as a unit of one and go on, so malformed input cannot stall them. decode
 * does no checking and relies on a length already accepted there. Both quoting functions share
 * append_escaped and differ in their quote mark, and quote_word also shortens long words.
 */
#include "argot/text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "argot/unicode.hpp"

namespace argot {
namespace {

// Length of the valid UTF-8 sequence that starts the text, or 0 if it is not one.
std::size_t utf8_sequence_length(std::string_view s) {
    // The text must not be empty: the lead byte is read before any size check. The unsigned cast
    // keeps bytes from 0x80 up from turning negative where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Each length has a smallest code it may carry: C0 80 decodes to 0, below the 0x80 that two
    // bytes require, so it is refused.
    const bool overlong = code < min;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

// The length must come from utf8_sequence_length and be nonzero. For E2 80 A6 the lead gives 2,
// then 0x80, then 0x2026.
char32_t decode(std::string_view s, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (length == 1) return byte(0);
    static constexpr std::array<unsigned, 5> lead_mask{0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = byte(0) & lead_mask[length];
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3Fu);
    return code;
}

// Digits come out lowest first, so they are buffered and copied backwards. Eight places hold any
// 32-bit value, so min_digits must not exceed 8; 0x0A with a minimum of 2 gives 0a.
void append_hex(std::string& out, std::uint32_t value, int min_digits) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::array<char, 8> reversed{};
    int count = 0;
    do {
        reversed[static_cast<std::size_t>(count++)] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0 || count < min_digits);
    while (count > 0) out += reversed[static_cast<std::size_t>(--count)];
}

void append_escaped_code(std::string& out, char32_t code) {
    switch (code) {
        case '"': out += "\\\""; return;
        case '\'': out += "\\'"; return;
        case '\\': out += "\\\\"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        case '\0': out += "\\0"; return;
        default: break;
    }
    out += "\\u{";
    append_hex(out, code, 1);
    out += '}';
}

// Printable ASCII that stands for itself between `quote`s: the common case,
// copied in runs without a look at the Unicode tables.
bool stands_for_itself(char c, char quote) {
    // Bytes from 0x80 up fail here whether char is signed or not, and so reach the UTF-8 check.
    return c >= 0x20 && c < 0x7F && c != quote && c != '\\';
}

void append_escaped(std::string& out, std::string_view bytes, char quote) {
    while (!bytes.empty()) {
        std::size_t run = 0;
        while (run < bytes.size() && stands_for_itself(bytes[run], quote)) ++run;
        out.append(bytes.substr(0, run));
        bytes.remove_prefix(run);
        if (bytes.empty()) return;
        const std::size_t length = utf8_sequence_length(bytes);
        // Only one byte is consumed, so decoding can resume at the very next one: FF 41 becomes
        // \xffA.
        if (length == 0) {
            out += "\\x";
            append_hex(out, static_cast<unsigned char>(bytes[0]), 2);
            bytes.remove_prefix(1);
            continue;
        }
        const char32_t code = decode(bytes, length);
        if (code == static_cast<char32_t>(quote) || code == '\\' || needs_escape(code)) {
            append_escaped_code(out, code);
        } else {
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
}

// How much of the word's head fits in `limit` bytes without cutting a UTF-8
// sequence in two; a byte that is not UTF-8 counts alone.
std::size_t head_length(std::string_view word, std::size_t limit) {
    std::size_t at = 0;
    while (at < word.size()) {
        // The minimum of 1 keeps the loop moving past malformed bytes. With a limit of 4, three
        // letters followed by a three-byte sequence stop at 3.
        const std::size_t length = std::max<std::size_t>(1, utf8_sequence_length(word.substr(at)));
        if (at + length > limit) break;
        at += length;
    }
    return at;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = utf8_sequence_length(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = utf8_sequence_length(bytes);
        if (length == 0) {
            // The replacement character U+FFFD, once per malformed byte; it takes three bytes, so
            // the result can outgrow the reserved size.
            out += "\xEF\xBF\xBD";
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

std::size_t display_width(std::string_view utf8) {
    std::size_t width = 0;
    while (!utf8.empty()) {
        const std::size_t length = utf8_sequence_length(utf8);
        if (length == 0) {
            ++width;
            utf8.remove_prefix(1);
            continue;
        }
        // Widths are summed per code point, so neighbouring code points do not affect each other.
        width += static_cast<std::size_t>(code_point_width(decode(utf8, length)));
        utf8.remove_prefix(length);
    }
    return width;
}

void append_quoted_debug(std::string& out, std::string_view bytes) {
    out += '"';
    append_escaped(out, bytes, '"');
    out += '"';
}

std::string quote_debug(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    append_quoted_debug(out, bytes);
    return out;
}

std::string quote_word(std::string_view word, std::string_view declared_prefix) {
    // The limit applies to the raw bytes of the word, without the prefix; escaping can make the
    // printed form longer.
    const bool shortened = word.size() > max_quoted_word_bytes;
    const std::string_view shown = shortened ? word.substr(0, head_length(word, max_quoted_word_bytes)) : word;
    std::string out;
    out.reserve(declared_prefix.size() + shown.size() + 2);
    out += '\'';
    out += declared_prefix;
    append_escaped(out, shown, '\'');
    if (!shortened) {
        out += '\'';
        return out;
    }
    out += "\xE2\x80\xA6' (";  // an ellipsis
    // The size given is that of the whole word, not of the part shown.
    out += std::to_string(word.size());
    out += " bytes)";
    return out;
}

std::string upper_snake(std::string_view id) {
    std::string out(id);
    for (char& c : out) {
        // Only ASCII letters change, whatever the locale: dry-run becomes DRY_RUN.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '-') c = '_';
    }
    return out;
}

}  // namespace argot
