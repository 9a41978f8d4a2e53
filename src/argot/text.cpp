#include "argot/text.hpp"

#include <array>
#include <cstdint>

namespace argot {
namespace {

// Length of the valid UTF-8 sequence that starts the text, or 0 if it is not one.
std::size_t utf8_sequence_length(std::string_view s) {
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
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool overlong = code < min;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

std::uint32_t decode(std::string_view s, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (length == 1) return byte(0);
    static constexpr std::array<unsigned, 5> lead_mask{0, 0, 0x1F, 0x0F, 0x07};
    std::uint32_t code = byte(0) & lead_mask[length];
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3Fu);
    return code;
}

void append_hex(std::string& out, std::uint32_t value, int min_digits) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string reversed;
    do {
        reversed.push_back(digits[value & 0xF]);
        value >>= 4;
    } while (value != 0 || static_cast<int>(reversed.size()) < min_digits);
    out.append(reversed.rbegin(), reversed.rend());
}

void append_escaped_code(std::string& out, std::uint32_t code) {
    switch (code) {
        case '"': out += "\\\""; return;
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

bool is_control(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Not controls, but they end a line as surely as '\n' wherever Unicode line
// breaking is honoured.
bool is_line_separator(std::uint32_t code) {
    return code == 0x2028 || code == 0x2029;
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
            out += "\xEF\xBF\xBD";
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

void append_quoted_debug(std::string& out, std::string_view bytes) {
    out += '"';
    while (!bytes.empty()) {
        const std::size_t length = utf8_sequence_length(bytes);
        if (length == 0) {
            out += "\\x";
            append_hex(out, static_cast<unsigned char>(bytes[0]), 2);
            bytes.remove_prefix(1);
            continue;
        }
        const std::uint32_t code = decode(bytes, length);
        if (code == '"' || code == '\\' || is_control(code) || is_line_separator(code)) {
            append_escaped_code(out, code);
        } else {
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    out += '"';
}

std::string quote_debug(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    append_quoted_debug(out, bytes);
    return out;
}

std::size_t display_width(std::string_view utf8) {
    std::size_t cells = 0;
    for (const char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return cells;
}

std::string upper_snake(std::string_view id) {
    std::string out(id);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '-') c = '_';
    }
    return out;
}

}  // namespace argot
