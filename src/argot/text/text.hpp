// Text helpers shared by the engine's messages and by anyone rendering values:
// UTF-8 checks, display width, and the one rule by which a word that came
// from outside is shown.
//
// The rule: printable characters stay as they are; everything else is
// written as an escape, so that nothing shown can move the cursor, change
// the terminal's state, reorder text, hide, or pass for something else:
// - \n, \r, \t, \0, and \u{hex} for every other control character and DEL,
//   format character (bidi controls, zero-width characters, U+FEFF, the soft
//   hyphen…), line and paragraph separator, space other than the ASCII blank,
//   private-use, unassigned code point, and combining mark (needs_escape);
// - \xNN for each byte that is not part of valid UTF-8;
// - a backslash before the backslash itself and before the quote that
//   encloses the word, so that the text between the quotes reads back as
//   exactly one word.
//
//     argot::quote_word("a\x1b[2Jb");             // "'a\\u{1b}[2Jb'"
//     argot::quote_word("-5", "--timeout=");    // "'--timeout=-5'"
//     argot::display_width("\u65e5\u672c");          // 4 (two wide characters)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace argot {

// Whether no byte is 0x80 or above: such text is valid UTF-8 at a glance.
// Read eight bytes at a time, and a short word's head and tail at once, for
// it is asked of most words a parse stores.
inline bool ascii_only(std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    std::uint64_t seen = 0;
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, at, 8);
        seen |= eight;
    }
    if (left >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, at, 4);
        std::memcpy(&tail, at + left - 4, 4);
        seen |= head | tail;
    } else if (left > 0) {
        seen |= static_cast<unsigned char>(at[0]) | static_cast<unsigned char>(at[left / 2]) |
                static_cast<unsigned char>(at[left - 1]);
    }
    return (seen & 0x8080808080808080U) == 0;
}

// Whether a surrogate (U+D800..U+DFFF) written as UTF-8 counts as a code
// point. It is no character, so text rejects it; a lone surrogate from a
// Windows command line is carried that way, and the UTF-16 conversion takes
// it back (utf16.hpp).
enum class Surrogates : std::uint8_t { rejected, accepted };

struct DecodedCodePoint {
    char32_t code;
    std::size_t length;  // bytes taken, 1 to 4
};

// The code point that the bytes start with, or nothing when they start with
// no valid sequence (a stray or missing continuation byte, an overlong form,
// a value past U+10FFFF, or a surrogate unless accepted). The one UTF-8
// decoder: every reader of UTF-8 in the engine goes through it.
constexpr std::optional<DecodedCodePoint> decode_utf8(std::string_view bytes,
                                                      Surrogates surrogates = Surrogates::rejected) {
    if (bytes.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return DecodedCodePoint{lead, 1};
    std::size_t length = 0;
    char32_t min = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < min || code > 0x10FFFF || (surrogate && surrogates == Surrogates::rejected)) return std::nullopt;
    return DecodedCodePoint{code, length};
}

bool is_valid_utf8(std::string_view bytes);

// How many bytes a message names as the letter that starts the text: its
// character, or a byte that starts none, together with the continuation
// bytes right after it, which start no letter of their own.
std::size_t utf8_letter_length(std::string_view bytes);

// The bytes with every invalid UTF-8 sequence replaced by U+FFFD. For the
// program's own texts only: a word from outside is shown by the rule above.
std::string lossy_utf8(std::string_view bytes);

// Terminal cells that the text takes (see code_point_width); for text that
// is already safe to show, such as declared texts and escaped words. A byte
// that is not UTF-8 counts one cell, as its replacement character would.
std::size_t display_width(std::string_view utf8);

// `out` with `text` at its end. Out of line: a string's append, inlined in
// each template a program instantiates, would make its build the slower.
void append_text(std::string& out, std::string_view text);

// Double-quoted by the rule, never shortened: the debug rendering of a value.
// The result is one line of valid UTF-8.
std::string quote_debug(std::string_view bytes);
void append_quoted_debug(std::string& out, std::string_view bytes);

// A word from outside as a message or tip names it: single-quoted by the
// rule (so ' inside it reads \'). A word longer than max_quoted_word_bytes
// keeps its head, followed by an ellipsis and, after the closing quote, its
// whole length: 'aaaa…' (100000 bytes). `declared_prefix` is text of the
// program's own (an option's name) set inside the quotes before the word,
// as in '--timeout=-5'; it is not escaped.
inline constexpr std::size_t max_quoted_word_bytes = 256;
std::string quote_word(std::string_view word, std::string_view declared_prefix = {});

// The rule without quotes around the text, for a line shown on its own,
// such as the description beside a completion.
std::string escape_unquoted(std::string_view bytes);

// "session_id" -> "SESSION_ID"
std::string upper_snake(std::string_view id);

}  // namespace argot
