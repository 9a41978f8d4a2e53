// The road of a Windows command line and file name into UTF-8 and back.
#include "argot/text/utf16.hpp"

#include <gtest/gtest.h>

#include <string>

#include "argot/text/path.hpp"
#include "argot/text/text.hpp"

namespace {

// Both sides are owning strings and not pointers, so a row can carry a NUL in its middle.
struct Conversion {
    const char* what;
    std::u16string units;
    std::string utf8;
};

// The pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8. A surrogate
// without its partner is written as three bytes of its own, D800 as ED A0 80. With two highs
// before a low, the first stays alone and the second takes the low. The NUL row gives its length,
// since a string built from the pointer alone would stop at the NUL.
const Conversion conversions[] = {
    {"empty", u"", ""},
    {"ASCII", u"setup", "setup"},
    {"Latin-1 outside ASCII", u"Stra\u00DFe",
     "Stra\xC3\x9F"
     "e"},
    {"Cyrillic", u"\u041F\u0440\u0438\u0432\u0435\u0442", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"CJK", u"\u6771\u4EAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},
    {"a surrogate pair is one character", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    {"the last BMP and first and last supplementary", u"\xFFFF\xD800\xDC00\xDBFF\xDFFF",
     "\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"NUL in the middle", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"a lone high surrogate", u"a\xD800z", "a\xED\xA0\x80z"},
    {"a lone low surrogate", u"\xDC00", "\xED\xB0\x80"},
    {"a high surrogate at the end", u"x\xDBFF", "x\xED\xAF\xBF"},
    {"two highs, then a pair", u"\xD800\xD800\xDC00", "\xED\xA0\x80\xF0\x90\x80\x80"},
    {"low before high is no pair", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
};

TEST(Utf16, ConvertsBothWays) {
    for (const auto& c : conversions) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(argot::utf8_from_utf16(c.units), c.utf8);
        // Each row is checked in both directions, so only conversions that lose nothing belong in
        // the table.
        EXPECT_EQ(argot::utf16_from_utf8(c.utf8), c.units);
    }
}

TEST(Utf16, LoneSurrogatesAreNotValidUtf8ButPairsAre) {
    EXPECT_FALSE(argot::is_valid_utf8(argot::utf8_from_utf16(u"id\xD800")));
    EXPECT_FALSE(argot::is_valid_utf8(argot::utf8_from_utf16(u"\xDFFF")));
    // A pair has to be joined into one code point first; writing its halves as three bytes each
    // would fail this check.
    EXPECT_TRUE(argot::is_valid_utf8(argot::utf8_from_utf16(u"\xD83D\xDE00 \u6771\u4EAC")));
}

TEST(Utf16, BytesThatAreNoCharacterBecomeReplacementMarks) {
    const struct {
        const char* what;
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"a stray continuation byte", "a\x80z", u"a\xFFFDz"},
        {"an invalid lead byte", "\xFF\xFE", u"\xFFFD\xFFFD"},
        {"a sequence cut short at the end", "x\xE6\x9D", u"x\xFFFD\xFFFD"},
        {"an overlong slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    };
    // One mark stands for each bad byte, not for each sequence: the two bytes of the cut-short
    // character give two marks, the four beyond U+10FFFF give four. The original bytes cannot be
    // recovered from them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(argot::utf16_from_utf8(c.bytes), c.units);
    }
}

TEST(PathWords, AWordComesBackAsItWasGiven) {
    for (const std::string word : {"dir/file.txt",
                                   "Stra\xC3\x9F"
                                   "e/\xE6\x9D\xB1\xE4\xBA\xAC",
                                   "lone\xED\xA0\x80"}) {
        // The last word holds a lone surrogate, so the road through a path must accept surrogates
        // and not put a replacement mark there.
        EXPECT_EQ(argot::utf8_of(argot::path_from_utf8(word)), word);
    }
}

// Unix paths are bytes: a name that is not UTF-8 is still a name.
TEST(PathWords, NativeBytesStayBytesWherePathsAreBytes) {
    // The unit of a native path is one byte on Unix and a wchar_t on Windows, so the expected
    // native form differs.
    if constexpr (sizeof(std::filesystem::path::value_type) == 1) {
        const std::string bytes = "\xFF\xFE/x";
        EXPECT_EQ(argot::path_from_utf8(bytes).native(), bytes);
        EXPECT_EQ(argot::utf8_of(std::filesystem::path(bytes)), bytes);
    } else {
        // The three bytes E6 9D B1 carry the bits 6, 1D and 31, which join to the single unit
        // 0x6771.
        EXPECT_EQ(argot::path_from_utf8("\xE6\x9D\xB1").native(), std::filesystem::path::string_type(1, 0x6771));
    }
}

}  // namespace
