// Text helpers, the lexer and the suggestion metric.
#include "argot/text/text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/parse/lexer.hpp"
#include "argot/text/suggest.hpp"
#include "argot/text/unicode.hpp"

namespace {

using namespace std::string_view_literals;

TEST(QuoteDebug, EscapesQuotesControlsAndInvalidBytesOnOneLine) {
    struct Case {
        std::string_view bytes;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\dir)", R"("C:\\dir")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {"nul\0here"sv, R"("nul\0here")"},
        {"\x01\x1b\x7f", R"("\u{1}\u{1b}\u{7f}")"},
        {"\xC2\x85", R"("\u{85}")"},  // C1 control, NEXT LINE
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         R"("a\u{2028}b\u{2029}")"},  // line and paragraph separators
        {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x90\xA6", "\"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x90\xA6\""},
        {"\xFF", R"("\xff")"},
        {"a\x80z", R"("a\x80z")"},
        {"\xE2\x82", R"("\xe2\x82")"},                  // truncated sequence
        {"\xC0\xAF", R"("\xc0\xaf")"},                  // overlong '/'
        {"\xED\xA0\x80", R"("\xed\xa0\x80")"},          // surrogate half
        {"\xF4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},  // above U+10FFFF
        {"it's", R"("it's")"},                          // only the enclosing quote is escaped
        {"\xE2\x81\xA6"
         "a\xE2\x81\xA9",
         R"("\u{2066}a\u{2069}")"},  // bidi isolates
        {"a\xE2\x81\xA0"
         "b",
         R"("a\u{2060}b")"},                     // word joiner
        {"\xF3\xA0\x80\x81", R"("\u{e0001}")"},  // language tag
        {"\xEF\xBE\x9E", R"("\u{ff9e}")"},       // a halfwidth sound mark attaches like a combining one
    };
    for (const Case& c : cases) {
        // The bytes may be invalid, so the trace shows a repaired copy. It avoids quote_debug, the
        // function under test.
        SCOPED_TRACE(argot::lossy_utf8(c.bytes));
        const std::string quoted = argot::quote_debug(c.bytes);
        EXPECT_EQ(quoted, c.expected);
        EXPECT_EQ(quoted.find_first_of("\n\r"), std::string::npos);
        // Holds for invalid input too, because each bad byte is written out as ASCII text.
        EXPECT_TRUE(argot::is_valid_utf8(quoted));
    }
}

TEST(QuoteDebug, AppendsToWhatIsThere) {
    std::string out = "x=";
    // The text already in out must stay in front, with the quoted value added after it.
    argot::append_quoted_debug(out, "v");
    EXPECT_EQ(out, R"(x="v")");
}

TEST(QuoteWord, SingleQuotesByTheSameRuleWithAPrefixOfOurOwn) {
    struct Case {
        std::string_view word;
        std::string_view prefix;
        std::string_view expected;
    };
    // Only the single quote and the backslash gain a backslash here, and double quotes pass
    // through. The prefix goes inside the quotes, so "-5" after "--timeout=" reads as one word
    // that could be pasted whole.
    const std::vector<Case> cases = {
        {"", "", "''"},
        {"sen", "", "'sen'"},
        {"it's", "", R"('it\'s')"},
        {R"(say "hi")", "", R"('say "hi"')"},
        {R"(C:\dir)", "", R"('C:\\dir')"},
        {"\x1b[2J\n", "", R"('\u{1b}[2J\n')"},
        {"a\xE2\x80\xAE"
         "b\xFF",
         "", R"('a\u{202e}b\xff')"},
        {"-5", "--timeout=", "'--timeout=-5'"},
        {"\x1b", "-- ", R"('-- \u{1b}')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(argot::quote_word(c.word, c.prefix), c.expected);
    }
}

TEST(QuoteWord, ShortensALongWordWithoutCuttingACharacter) {
    constexpr std::size_t limit = argot::max_quoted_word_bytes;
    const std::string at_limit(limit, 'a');
    // The limit is inclusive: a word of exactly that many bytes is shown whole, with no ellipsis
    // and no count.
    EXPECT_EQ(argot::quote_word(at_limit), "'" + at_limit + "'");
    const std::string ellipsis = "\xE2\x80\xA6";
    // One byte more drops the "b". The ellipsis stands inside the quotes and the count outside,
    // and the count is that of the whole word, not of the part shown.
    EXPECT_EQ(argot::quote_word(at_limit + "b"),
              "'" + at_limit + ellipsis + "' (" + std::to_string(limit + 1) + " bytes)");
    // A two-byte letter across the limit stays whole by being left out.
    const std::string head(limit - 1, 'a');
    // The word is limit + 1 bytes long, and a cut at the limit would fall between the two bytes of
    // the letter. The cut therefore moves back to limit - 1.
    EXPECT_EQ(argot::quote_word(head + "\xC3\xA9"),
              "'" + head + ellipsis + "' (" + std::to_string(limit + 1) + " bytes)");
    // Escapes lengthen the head, but only the head's bytes are looked at.
    const std::string quoted = argot::quote_word(std::string(10000000, '\xFF'));
    // One opening quote, then four characters such as \xff for each of the limit bytes kept, the
    // three-byte ellipsis, and the closing quote with the count. The limit applies to the bytes
    // read, so the output may be about four times as long.
    EXPECT_EQ(quoted.size(), 1 + 4 * limit + ellipsis.size() + std::string("' (10000000 bytes)").size());
}

TEST(DisplayWidth, CountsTerminalCells) {
    struct Case {
        std::string_view text;
        std::size_t cells;
    };
    // Width is neither bytes nor code points: "e" with a combining acute is three bytes and two
    // code points but one cell, while each of the two ideographs takes two cells, giving 4. A tab
    // counts as 0, so text holding tabs would not line up by this number.
    const std::vector<Case> cases = {
        {"", 0},
        {"send [OPTIONS] <TARGET>", 23},
        {"caf\xC3\xA9", 4},
        {"e\xCC\x81", 1},                 // combining acute
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},  // two CJK ideographs
        {"\xEF\xBC\xA1", 2},              // fullwidth A
        {"\xED\x95\x9C", 2},              // a Hangul syllable
        {"\xF0\x9F\x90\xA6", 2},          // an emoji
        {"a\xE2\x80\x8B"
         "b",
         2},                  // zero-width space
        {"\xE2\x80\x94", 1},  // em dash
        {"\xFF", 1},          // shown as a replacement character
        {"\t", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(argot::quote_debug(c.text));
        EXPECT_EQ(argot::display_width(c.text), c.cells);
    }
}

TEST(NeedsEscape, FollowsTheUnicodeCategories) {
    struct Case {
        char32_t code;
        bool escaped;
    };
    // An ordinary space passes, but the no-break space U+00A0 and the ideographic space U+3000 are
    // escaped, as they could be mistaken for it. Combining marks such as U+0301 are escaped, and
    // so are unassigned, private-use and surrogate codes. The last row lies past the end of
    // Unicode and must still get an answer.
    const std::vector<Case> cases = {
        {U' ', false},      {U'~', false},       {U'\x7F', true},     {U'\x85', true},   {U'\xA0', true},
        {U'\xAD', true},    {U'\xE9', false},    {U'\x0301', true},   {U'\x0378', true}, {U'\x0600', true},
        {U'\x2014', false}, {U'\x2028', true},   {U'\x202E', true},   {U'\x3000', true}, {U'\x65E5', false},
        {U'\xD800', true},  {U'\xE000', true},   {U'\xFE0F', true},   {U'\xFEFF', true}, {U'\xFFFD', false},
        {U'\xFFFF', true},  {U'\x1F426', false}, {U'\x10FFFF', true}, {0x110000, true},
    };
    for (const Case& c : cases) {
        // The cast makes the trace show a number; C++20 deletes the operator that would write a
        // char32_t to a narrow stream.
        SCOPED_TRACE(static_cast<std::uint32_t>(c.code));
        EXPECT_EQ(argot::needs_escape(c.code), c.escaped);
    }
}

// The tables are kept plane by plane: code points on either side of an edge.
TEST(UnicodeTables, HoldOnEitherSideOfAPlanesEdge) {
    struct Case {
        char32_t code;
        bool escaped;
        int width;
    };
    // Escaping and width are separate answers: U+E0001 is escaped and has width 0, while the
    // private-use U+F0000 is escaped and has width 1. Values such as U+1FFFF and U+20000 are
    // neighbours in different planes, so a lookup in the wrong plane's table would show up here.
    // 0x110000 belongs to no plane and gets the fallback, escaped with width 1.
    const std::vector<Case> cases = {
        {U'\xFFFD', false, 1},  {U'\xFFFF', true, 1},  {U'\x10000', false, 1}, {U'\x1FFFF', true, 1},
        {U'\x20000', false, 2}, {U'\x2FFFF', true, 1}, {U'\x30000', false, 2}, {U'\xE0001', true, 0},
        {U'\xE0100', true, 0},  {U'\xEFFFF', true, 1}, {U'\xF0000', true, 1},  {U'\x10FFFD', true, 1},
        {0x110000, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.code));
        EXPECT_EQ(argot::needs_escape(c.code), c.escaped);
        EXPECT_EQ(argot::code_point_width(c.code), c.width);
    }
}

TEST(Utf8, ValidityAndLossyRepair) {
    EXPECT_TRUE(argot::is_valid_utf8(""));
    EXPECT_TRUE(argot::is_valid_utf8("\xE2\x80\x94"));
    EXPECT_FALSE(argot::is_valid_utf8("\xE2\x80"));
    EXPECT_FALSE(argot::is_valid_utf8("\xC0\x80"));
    // The bad byte becomes one U+FFFD, and the letters on either side are kept.
    EXPECT_EQ(argot::lossy_utf8("a\xFF"
                                "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(argot::lossy_utf8("\xE2\x80\x94"), "\xE2\x80\x94");
    EXPECT_EQ(argot::upper_snake("session_id"), "SESSION_ID");
    // A hyphen turns into an underscore, so "new-id" and "new_id" would give the same name.
    EXPECT_EQ(argot::upper_snake("new-id"), "NEW_ID");
}

// The one decoder: what it takes, what it refuses, and the surrogate policy
// that lets a lone surrogate from a Windows command line through.
TEST(Utf8, DecodesOneCodePointOrRefuses) {
    struct Case {
        std::string_view bytes;
        std::optional<char32_t> code;  // under the default policy
        std::size_t length;            // when decoded
        std::optional<char32_t> accepting_surrogates;
    };
    // Only the first code point is looked at, so the bad byte after "a" in the first row does not
    // matter. For the lone surrogate the length 3 is checked only under the accepting policy,
    // since the default one refuses it. Where both policies refuse, the length is never compared.
    const std::vector<Case> cases = {
        {"a\xFF", U'a', 1, U'a'},
        {"\xC3\xA9x", U'\u00e9', 2, U'\u00e9'},
        {"\xE2\x80\x94", U'\u2014', 3, U'\u2014'},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4, U'\U0001F600'},
        {"\xED\xA0\x80", std::nullopt, 3, 0xD800},            // a lone surrogate
        {"\xE2\x80", std::nullopt, 0, std::nullopt},          // cut short
        {"\xC0\x80", std::nullopt, 0, std::nullopt},          // overlong
        {"\xF4\x90\x80\x80", std::nullopt, 0, std::nullopt},  // past U+10FFFF
        {"\x80", std::nullopt, 0, std::nullopt},
        {"\xC3(", std::nullopt, 0, std::nullopt},
        {"", std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(argot::quote_debug(c.bytes));
        const auto strict = argot::decode_utf8(c.bytes);
        // Must stop the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(strict.has_value(), c.code.has_value());
        if (strict) {
            EXPECT_EQ(strict->code, *c.code);
            EXPECT_EQ(strict->length, c.length);
        }
        const auto lenient = argot::decode_utf8(c.bytes, argot::Surrogates::accepted);
        ASSERT_EQ(lenient.has_value(), c.accepting_surrogates.has_value());
        if (lenient) {
            EXPECT_EQ(lenient->code, *c.accepting_surrogates);
            EXPECT_EQ(lenient->length, c.length);
        }
    }
    // Fails to compile if the decoder stops being usable in constant expressions.
    static_assert(argot::decode_utf8("\xC3\xA9")->code == U'\u00e9');
}

TEST(Utf8, ALetterTakesTheContinuationBytesAfterIt) {
    EXPECT_EQ(argot::utf8_letter_length("xy"), 1u);
    EXPECT_EQ(argot::utf8_letter_length("\xC3\xA9y"), 2u);
    // This function looks for where the next letter starts and does not check validity, so the two
    // bytes that decode_utf8 refuses still count as one letter of length 2.
    EXPECT_EQ(argot::utf8_letter_length("\xE2\x80"), 2u);           // cut short: still one letter
    EXPECT_EQ(argot::utf8_letter_length("\xC3\xA9\x80\x80y"), 4u);  // stray bytes start no letter
    EXPECT_EQ(argot::utf8_letter_length("\xFFy"), 1u);
    // Empty text gives 0, so a loop that steps by this length must test for the end itself or it
    // would not advance.
    EXPECT_EQ(argot::utf8_letter_length(""), 0u);
}

TEST(Lexer, ClassifiesWordsWithoutTheTree) {
    using argot::TokenKind;
    struct Case {
        std::string_view word;
        TokenKind kind;
        std::string_view name;
        std::optional<std::string_view> value;
    };
    // The first '=' ends the name, so "--to=a=b" has the value "a=b". An empty value differs from
    // none: "--to=" holds "", "--to" would hold nullopt. A short word keeps everything after the
    // dash as its name, because only the declarations could tell whether "-mhello" is m with a
    // value or a cluster of flags.
    const std::vector<Case> cases = {
        {"--", TokenKind::EndOfOptions, "", std::nullopt},
        {"--all", TokenKind::Long, "all", std::nullopt},
        {"--to=bob", TokenKind::Long, "to", "bob"},
        {"--to=", TokenKind::Long, "to", ""},
        {"--to=a=b", TokenKind::Long, "to", "a=b"},
        {"--=x", TokenKind::Long, "", "x"},
        {"---", TokenKind::Long, "-", std::nullopt},
        {"-m", TokenKind::Short, "m", std::nullopt},
        {"-mhello", TokenKind::Short, "mhello", std::nullopt},
        {"-=", TokenKind::Short, "=", std::nullopt},
        {"-", TokenKind::Plain, "", std::nullopt},
        {"", TokenKind::Plain, "", std::nullopt},
        {"word", TokenKind::Plain, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const argot::Token token = argot::lex(c.word);
        EXPECT_EQ(token.kind, c.kind);
        // The whole word is kept whatever its kind, so a later step can still treat it as a plain
        // value.
        EXPECT_EQ(token.word, c.word);
        EXPECT_EQ(token.name, c.name);
        EXPECT_EQ(token.value, c.value);
    }
    EXPECT_TRUE(argot::looks_like_negative_number("-1"));
    EXPECT_TRUE(argot::looks_like_negative_number("-0.5"));
    EXPECT_FALSE(argot::looks_like_negative_number("-x"));
    EXPECT_FALSE(argot::looks_like_negative_number("-"));
}

TEST(Suggest, JaroSimilarity) {
    EXPECT_DOUBLE_EQ(argot::jaro_similarity("send", "send"), 1.0);
    // Two empty words count as alike; the usual formula would divide by their zero lengths.
    EXPECT_DOUBLE_EQ(argot::jaro_similarity("", ""), 1.0);
    EXPECT_DOUBLE_EQ(argot::jaro_similarity("abc", ""), 0.0);
    EXPECT_DOUBLE_EQ(argot::jaro_similarity("abc", "xyz"), 0.0);
    // All six letters match and T and H are swapped, which is one transposition: (6/6 + 6/6 + 5/6)
    // / 3 = 0.9444.
    EXPECT_NEAR(argot::jaro_similarity("MARTHA", "MARHTA"), 0.9444, 1e-4);
    // Four letters match, D, I, O and N, in the same order: (4/5 + 4/8 + 4/4) / 3 = 0.7667. The X
    // is too far off in the longer word to match.
    EXPECT_NEAR(argot::jaro_similarity("DIXON", "DICKSONX"), 0.7667, 1e-4);
    EXPECT_DOUBLE_EQ(argot::jaro_similarity("ab", "ba"), argot::jaro_similarity("ba", "ab"));
}

TEST(Suggest, ClosestMatchOnlyWhenAlikeEnough) {
    const std::vector<std::string_view> names = {"send", "list", "setup", "stop"};
    EXPECT_EQ(argot::closest_match("sedn", names), "send");
    EXPECT_EQ(argot::closest_match("lsit", names), "list");
    EXPECT_EQ(argot::closest_match("zzzz", names), std::nullopt);
    EXPECT_EQ(argot::closest_match("send", {}), std::nullopt);
    // A single matching "s" against "send" would score about (1/100000 + 1/4 + 1) / 3 = 0.417, and
    // that must not be enough for a suggestion.
    EXPECT_EQ(argot::closest_match(std::string(100000, 's'), names), std::nullopt);
}

}  // namespace
