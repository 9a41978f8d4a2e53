/*
 * Turns byte strings into text fit for messages, and checks and measures them. The walks over
 * UTF-8 share one step: decode_utf8 reads the sequence at the front and its length is taken off;
 * where there is none, is_valid_utf8 stops and the others handle a single byte, so each round
 * moves forward. quote_word, append_quoted_debug and escape_unquoted all hand their bytes to
 * append_escaped and differ there only in the quote they pass.
 */
#include "argot/text/text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "argot/text/unicode.hpp"

namespace argot {
namespace {

// Digits are stored lowest first and then read back in reverse: 0x1b is stored as 'b', '1' and
// written 1b. The do loop gives zero its one digit. min_digits must not exceed 8, the size of the
// buffer.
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

// A quote gets here only when it is the one enclosing the text; the other kind has already been
// copied as printable ASCII.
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
    return c >= 0x20 && c < 0x7F && c != quote && c != '\\';
}

void append_escaped(std::string& out, std::string_view bytes, char quote) {
    while (!bytes.empty()) {
        std::size_t run = 0;
        while (run < bytes.size() && stands_for_itself(bytes[run], quote)) ++run;
        out.append(bytes.substr(0, run));
        bytes.remove_prefix(run);
        if (bytes.empty()) return;
        const auto decoded = decode_utf8(bytes);
        if (!decoded) {
            out += "\\x";
            append_hex(out, static_cast<unsigned char>(bytes[0]), 2);
            // Only one byte is dropped, so a cut-off sequence such as E2 80 comes out as \xe2\x80
            // and a valid character right after it is still found.
            bytes.remove_prefix(1);
            continue;
        }
        const char32_t code = decoded->code;
        if (code == static_cast<char32_t>(quote) || code == '\\' || needs_escape(code)) {
            append_escaped_code(out, code);
        } else {
            out.append(bytes.substr(0, decoded->length));
        }
        bytes.remove_prefix(decoded->length);
    }
}

// How much of the word's head fits in `limit` bytes without cutting a UTF-8
// sequence in two; a byte that is not UTF-8 counts alone.
std::size_t head_length(std::string_view word, std::size_t limit) {
    std::size_t at = 0;
    while (at < word.size()) {
        const auto decoded = decode_utf8(word.substr(at));
        const std::size_t length = decoded ? decoded->length : 1;
        // With a limit of 256, 255 ASCII bytes followed by a two-byte character give 255.
        if (at + length > limit) break;
        at += length;
    }
    return at;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    // Most words are ASCII throughout: a byte at a time until one is not.
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    bytes.remove_prefix(ascii);
    while (!bytes.empty()) {
        const auto decoded = decode_utf8(bytes);
        if (!decoded) return false;
        bytes.remove_prefix(decoded->length);
    }
    return true;
}

std::size_t utf8_letter_length(std::string_view bytes) {
    const auto decoded = decode_utf8(bytes);
    // Empty input gives 0. The bytes C3 A9 80 give 3: two for the decoded character and one for
    // the continuation byte after it.
    std::size_t length = decoded ? decoded->length : std::min<std::size_t>(1, bytes.size());
    while (length < bytes.size() && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) ++length;
    return length;
}

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto decoded = decode_utf8(bytes);
        if (!decoded) {
            // One U+FFFD for each bad byte, not for each run of them, so the result can be three
            // times as long as the input.
            out += "\xEF\xBF\xBD";
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, decoded->length));
            bytes.remove_prefix(decoded->length);
        }
    }
    return out;
}

std::size_t display_width(std::string_view utf8) {
    std::size_t width = 0;
    while (!utf8.empty()) {
        const auto decoded = decode_utf8(utf8);
        if (!decoded) {
            ++width;
            utf8.remove_prefix(1);
            continue;
        }
        width += static_cast<std::size_t>(code_point_width(decoded->code));
        utf8.remove_prefix(decoded->length);
    }
    return width;
}

void append_quoted_debug(std::string& out, std::string_view bytes) {
    out += '"';
    append_escaped(out, bytes, '"');
    out += '"';
}

void append_text(std::string& out, std::string_view text) {
    out += text;
}

std::string quote_debug(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    append_quoted_debug(out, bytes);
    return out;
}

std::string escape_unquoted(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // NUL as the quote leaves both ' and " bare, and a NUL in the text is still written as \0.
    append_escaped(out, bytes, '\0');
    return out;
}

std::string quote_word(std::string_view word, std::string_view declared_prefix) {
    const bool shortened = word.size() > max_quoted_word_bytes;
    // The cut comes before escaping, so no escape is split, though escapes can make the shown head
    // longer than the limit. A word of exactly 256 bytes stays whole.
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
    out += std::to_string(word.size());
    out += " bytes)";
    return out;
}

std::string upper_snake(std::string_view id) {
    std::string out(id);
    for (char& c : out) {
        // ASCII letters only, whatever the locale; bytes of 0x80 and above pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '-') c = '_';
    }
    return out;
}

}  // namespace argot
