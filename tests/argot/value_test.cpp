// The value parsers: what a word must look like to become a typed value.
#include "argot/decl/value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/error/messages.hpp"

namespace {

using argot::english;
using argot::ErrorKind;
using argot::parse_value;
using argot::refusal_of;
using argot::Value;
using argot::ValueProblem;
using argot::ValueType;
using argot::word_refusal;

// One word and what must become of it. Rows with a value need no `kind`, because it is compared
// only when the word is rejected.
struct ParseCase {
    ValueType type;
    std::string_view word;
    std::optional<Value> expected;  // none: rejected
    // The default fits most rejections; rows for broken UTF-8 in text name their own kind.
    ErrorKind kind = ErrorKind::ValueValidation;
};

constexpr std::string_view level_words[] = {"low", "medium", "high"};
constexpr ValueType level = ValueType::choice(level_words);

// Labels a type for failure messages. A choice has no constant to compare with, so it is whatever
// is left after the five fixed types.
std::string_view type_name(const ValueType& type) {
    using T = ValueType;
    if (type == T::Text) return "Text";
    if (type == T::U64) return "U64";
    if (type == T::U32) return "U32";
    if (type == T::Path) return "Path";
    if (type == T::Bool) return "Bool";
    return "choice";
}

// The quotes make blanks visible: ` 5` and `5 ` would otherwise look alike, and an empty word
// would not show.
std::string describe(const ParseCase& c) {
    return std::string(type_name(c.type)) + " '" + std::string(c.word) + "'";
}

TEST(ValueParsers, AcceptOnlyWhatTheTypeAllowsAndRejectTheRest) {
    using T = ValueType;
    // Number rows stand on both sides of each limit: 4294967295 is the largest U32 and one more is
    // refused. `007` is 7, so leading zeros do not mean octal. The byte FF is refused in text but
    // kept in a path, and a choice rejects `high\xFF` as a wrong word, not as broken UTF-8.
    const std::vector<ParseCase> cases = {
        {T::U64, "0", Value{std::uint64_t{0}}},
        {T::U64, "500", Value{std::uint64_t{500}}},
        {T::U64, "007", Value{std::uint64_t{7}}},
        {T::U64, "18446744073709551615", Value{std::uint64_t{18446744073709551615u}}},
        {T::U64, "18446744073709551616", std::nullopt},
        {T::U64, "99999999999999999999999999", std::nullopt},
        {T::U64, "+5", std::nullopt},
        {T::U64, "-1", std::nullopt},
        {T::U64, "0x10", std::nullopt},
        {T::U64, " 5", std::nullopt},
        {T::U64, "5 ", std::nullopt},
        {T::U64, "1.0", std::nullopt},
        {T::U64, "1e3", std::nullopt},
        {T::U64, "", std::nullopt},
        {T::U64, "ten", std::nullopt},
        {T::U32, "0", Value{std::uint32_t{0}}},
        {T::U32, "4294967295", Value{std::uint32_t{4294967295u}}},
        {T::U32, "4294967296", std::nullopt},
        {T::U32, "18446744073709551616", std::nullopt},
        {T::U32, "+5", std::nullopt},
        {T::U32, "-1", std::nullopt},
        {T::U32, "", std::nullopt},
        {T::Text, "", Value{std::string()}},
        {T::Text, "-x y", Value{std::string("-x y")}},
        {T::Text, "caf\xC3\xA9", Value{std::string("caf\xC3\xA9")}},
        {T::Text, "\xFF", std::nullopt, ErrorKind::InvalidUtf8},
        {T::Text, "ok\xC3", std::nullopt, ErrorKind::InvalidUtf8},
        {T::Path, "dir/file.txt", Value{argot::PathWord{"dir/file.txt"}}},
        {T::Path, "\xFF\xFE", Value{argot::PathWord{"\xFF\xFE"}}},
        {T::Bool, "true", Value{true}},
        {T::Bool, "false", Value{false}},
        {T::Bool, "yes", std::nullopt},
        {level, "medium", Value{std::string("medium")}},
        {level, "Medium", std::nullopt, ErrorKind::ValueValidation},
        {level, "med", std::nullopt, ErrorKind::ValueValidation},
        {level, "", std::nullopt, ErrorKind::ValueValidation},
        {level, "high\xFF", std::nullopt, ErrorKind::ValueValidation},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const auto parsed = parse_value(c.type, c.word);
        if (c.expected) {
            // ASSERT, because std::get on the wrong alternative would throw and end the test
            // before the remaining rows.
            ASSERT_TRUE(std::holds_alternative<Value>(parsed));
            EXPECT_EQ(std::get<Value>(parsed), *c.expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<ValueProblem>(parsed));
            EXPECT_EQ(std::get<ValueProblem>(parsed).kind, c.kind);
            // Asks only that a reason exists; the exact wording is tested below.
            EXPECT_FALSE(word_refusal(refusal_of(std::get<ValueProblem>(parsed)), english).empty());
        }
    }
}

// The reason says what would be accepted: the type's own bounds, or that no
// sign is taken.
TEST(ValueParsers, ReasonsNameWhatIsAccepted) {
    // Works for rejected words only: if the word is accepted, std::get throws and the test fails.
    // Parsing and wording happen in one expression, so the problem is still alive while its text
    // is made.
    const auto reason = [](ValueType type, std::string_view word) {
        return word_refusal(refusal_of(std::get<ValueProblem>(parse_value(type, word))), english);
    };
    const std::string any_u64 = "expected a decimal number from 0 to 18446744073709551615";
    const std::string any_u32 = "expected a decimal number from 0 to 4294967295";
    EXPECT_EQ(reason(ValueType::U64, ""), any_u64);
    EXPECT_EQ(reason(ValueType::U64, "ten"), any_u64);
    // One above the limit reads the same as a word that is no number at all, since the range
    // answers both.
    EXPECT_EQ(reason(ValueType::U64, "18446744073709551616"), any_u64);
    EXPECT_EQ(reason(ValueType::U64, "+5"), any_u64);
    // A minus sign alone does not make a word negative: `-0` gets the range, and so does `-1.5`,
    // which is no whole number.
    EXPECT_EQ(reason(ValueType::U64, "-0"), any_u64);
    EXPECT_EQ(reason(ValueType::U64, "-1.5"), any_u64);
    EXPECT_EQ(reason(ValueType::U64, "-5"), "negative numbers are not accepted");
    // Far too long for 64 bits, yet still reported as negative, so the form of the word decides
    // and not a conversion that could overflow.
    EXPECT_EQ(reason(ValueType::U64, "-99999999999999999999999"), "negative numbers are not accepted");
    EXPECT_EQ(reason(ValueType::U32, "4294967296"), any_u32);
    // The value does not fit 64 bits either, but the reason must still give the bounds of U32.
    EXPECT_EQ(reason(ValueType::U32, "18446744073709551616"), any_u32);
    EXPECT_EQ(reason(ValueType::U32, "-5"), "negative numbers are not accepted");
    EXPECT_EQ(reason(ValueType::Bool, "yes"), "expected 'true' or 'false'");
}

TEST(ValueParsers, ChoiceNamesWhatItAcceptsAndTheNearestWord) {
    const auto problem = std::get<ValueProblem>(parse_value(level, "hgih"));
    EXPECT_EQ(word_refusal(refusal_of(problem), english), "expected one of 'low', 'medium', 'high'");
    // Two swapped letters are near enough for a suggestion; `zzzzzzzz` resembles no word and must
    // get none instead of the least bad one.
    EXPECT_EQ(problem.similar, "high");
    EXPECT_EQ(std::get<ValueProblem>(parse_value(level, "zzzzzzzz")).similar, std::nullopt);

    // Declared words with blanks or quotes still read back as one word each.
    static constexpr std::string_view odd[] = {"two words", "it's"};
    // The quote inside `it's` comes out with a backslash before it, so it cannot be taken for the
    // end of the word.
    EXPECT_EQ(word_refusal(refusal_of(std::get<ValueProblem>(parse_value(ValueType::choice(odd), "x"))), english),
              "expected one of 'two words', 'it\\'s'");
}

}  // namespace
