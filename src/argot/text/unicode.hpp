// What the Unicode Character Database says of one code point, as far as
// showing it goes: whether a terminal could be made to hide, reorder or
// act on it, and how many cells it takes.
//
//     argot::needs_escape(U'\u202e');  // true: a bidi override
//     argot::code_point_width(U'\u65e5');  // 2
#pragma once

#include <string_view>

namespace argot {

// True for what a person could not see as itself or what could act on the
// terminal: controls and DEL, format characters (Cf), separators other than
// the ASCII blank (Zs, Zl, Zp), private-use, surrogate and unassigned code
// points (Co, Cs, Cn), and marks that attach to what comes before them
// (Grapheme_Extend). Such a code point is written as an escape.
bool needs_escape(char32_t code);

// Terminal cells: 2 for wide and fullwidth East Asian characters, 0 for
// controls, format characters and combining marks, 1 for the rest.
int code_point_width(char32_t code);

// The database version the tables were generated from, e.g. "15.0.0".
std::string_view unicode_version();

}  // namespace argot
