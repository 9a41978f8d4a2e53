// UTF-16 <-> UTF-8, for the systems whose command line and file names are
// UTF-16 (Windows). Plain C++ so that it is tested on every system.
//
//     std::string utf8 = argot::utf8_from_utf16(u"caf\u00e9");  // "café"
//     std::u16string back = argot::utf16_from_utf8(utf8);
#pragma once

#include <string>
#include <string_view>

namespace argot {

// A surrogate without its partner is no character, yet it may stand in a
// Windows command line or file name. It is written as the three bytes its
// value would take (as WTF-8 does): they are not valid UTF-8, so such a word
// meets the same invalid-UTF-8 check as stray bytes on Unix, and converting
// back gives the same units, so a file name keeps what was given.
std::string utf8_from_utf16(std::u16string_view units);

// The inverse: UTF-8, with a lone surrogate written as above taken back as
// that unit. Any other byte that starts no valid sequence becomes U+FFFD.
std::u16string utf16_from_utf8(std::string_view bytes);

}  // namespace argot
