// Text helpers shared by the engine's messages and by anyone rendering values:
// UTF-8 checks and a quoted, single-line debug form of any byte string.
#pragma once

#include <string>
#include <string_view>

namespace argot {

bool is_valid_utf8(std::string_view bytes);

// The bytes with every invalid UTF-8 sequence replaced by U+FFFD, so that
// a message built from outside input is always valid text.
std::string lossy_utf8(std::string_view bytes);

// Double-quoted, with a backslash before '"' and '\\', control characters as
// escapes (\n, \r, \t, \0, \u{7f}), the line and paragraph separators as
// \u{2028} and \u{2029}, and bytes that are not UTF-8 as \xNN.
// The result never contains a line break.
std::string quote_debug(std::string_view bytes);
void append_quoted_debug(std::string& out, std::string_view bytes);

// The terminal cells a text takes. A stand-in that counts code points
// (each byte that does not continue a UTF-8 sequence): wide and combining
// characters are not told apart yet.
std::size_t display_width(std::string_view utf8);

// "session_id" -> "SESSION_ID"
std::string upper_snake(std::string_view id);

}  // namespace argot
