// Numbers of every width: their exact limits, the forms a word may take,
// declared ranges, values that begin with '-', and the record layer's
// members of each type, their initialisers and their words back.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <version>

#include "argot/decl/validate.hpp"
#include "argot/decl/value.hpp"
#include "argot/error/messages.hpp"
#include "argot/parse/parser.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/to_args.hpp"

namespace numbers_test {

using argot::Arg;
using argot::Command;
using argot::ValueType;

// The value a word makes, as text ("-5", "0.25"), or the refusal's words.
std::string outcome(const ValueType& type, std::string_view word) {
    // A refused word comes back as a ValueProblem in the same variant, so it is tested for first;
    // the std::get below would throw on one.
    const argot::ParsedValue parsed = argot::parse_value(type, word);
    if (const auto* problem = std::get_if<argot::ValueProblem>(&parsed)) {
        return "refused: " + argot::word_refusal(argot::refusal_of(*problem), argot::english);
    }
    // std::visit needs one return type from every branch, hence the spelled-out std::string. The
    // parameter is a const reference, so T strips both before it is compared.
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::remove_cvref_t<decltype(value)>;
            // std::to_string would give 0.25 as "0.250000", so doubles go through decimal_word.
            // The test is for double exactly: a float alternative would fall through to "?".
            if constexpr (std::is_same_v<T, double>) {
                return argot::decimal_word(value);
            } else if constexpr (std::is_integral_v<T>) {
                return std::to_string(value);
            } else {
                // Matches no expected text in the tables, so a value of an unforeseen kind fails
                // its row with a readable message.
                return "?";
            }
        },
        std::get<argot::Value>(parsed));
}

struct Case {
    ValueType type;
    std::string_view word;
    std::string_view expected;
};

TEST(Numbers, EachWidthTakesExactlyItsLimits) {
    using T = ValueType;
    // Rows pair a limit with its neighbour: 127 is taken for eight signed bits and 128 is not.
    // Signed refusals quote the word and the range, while unsigned ones name only the range, with
    // a separate sentence for a minus. The 23-digit word overflows 64 bits and must still be
    // quoted digit for digit, which a converted number could not supply.
    const Case cases[] = {
        {T::number<std::int8_t>(), "-128", "-128"},
        {T::number<std::int8_t>(), "127", "127"},
        {T::number<std::int8_t>(), "-129", "refused: -129 is not in -128..=127"},
        {T::number<std::int8_t>(), "128", "refused: 128 is not in -128..=127"},
        {T::number<std::int16_t>(), "-32768", "-32768"},
        {T::number<std::int16_t>(), "40000", "refused: 40000 is not in -32768..=32767"},
        {T::number<std::int32_t>(), "-2147483648", "-2147483648"},
        {T::number<std::int32_t>(), "2147483648", "refused: 2147483648 is not in -2147483648..=2147483647"},
        {T::I64, "-9223372036854775808", "-9223372036854775808"},
        {T::I64, "9223372036854775807", "9223372036854775807"},
        {T::I64, "-9223372036854775809",
         "refused: -9223372036854775809 is not in -9223372036854775808..=9223372036854775807"},
        {T::I64, "99999999999999999999999",
         "refused: 99999999999999999999999 is not in "
         "-9223372036854775808..=9223372036854775807"},
        {T::number<std::uint8_t>(), "255", "255"},
        {T::number<std::uint8_t>(), "256", "refused: expected a decimal number from 0 to 255"},
        {T::number<std::uint8_t>(), "-1", "refused: negative numbers are not accepted"},
        {T::number<std::uint16_t>(), "65535", "65535"},
        {T::number<std::uint16_t>(), "65536", "refused: expected a decimal number from 0 to 65535"},
        {T::number<unsigned long long>(), "18446744073709551615", "18446744073709551615"},
        {T::number<unsigned long long>(), "18446744073709551616",
         "refused: expected a decimal number from 0 to 18446744073709551615"},
        // U32 and U64 word their refusals as they always have.
        {T::U32, "4294967296", "refused: expected a decimal number from 0 to 4294967295"},
        {T::U64, "-1", "refused: negative numbers are not accepted"},
    };
    // All rows share this one assertion, so the word is streamed to tell which row failed.
    for (const Case& c : cases) EXPECT_EQ(outcome(c.type, c.word), c.expected) << c.word;
}

TEST(Numbers, WholeNumbersAreAMinusAndDigitsOnly) {
    const ValueType i16 = ValueType::number<std::int16_t>();
    // A whole number has no negative zero, and leading zeros are dropped: "-0" comes back as "0"
    // and "007" as "7".
    EXPECT_EQ(outcome(i16, "-0"), "0");
    EXPECT_EQ(outcome(i16, "007"), "7");
    // None of these has the form of a number, so the refusal describes what is expected instead of
    // saying the word is not in the range. It does not echo the word, which matters for the last
    // one: it starts with an escape byte.
    for (const std::string_view word : {"", "-", "+5", " 5", "5 ", "0x10", "1.0", "1e3", "--5", "5-", "\x1b[31m"}) {
        EXPECT_EQ(outcome(i16, word), "refused: expected a whole number from -32768 to 32767") << word;
    }
    // Unsigned stays decimal-only.
    for (const std::string_view word : {"+5", "0x10", " 5", "1.0"}) {
        // "+5" and "0x10" name numbers that would fit, so it is their form that is refused here. A
        // word such as "-1" is left out because unsigned types answer it with another sentence.
        EXPECT_EQ(outcome(ValueType::number<std::uint16_t>(), word),
                  "refused: expected a decimal number from 0 to 65535")
            << word;
    }
}

TEST(Numbers, FloatingNumbersAreFiniteDecimals) {
    const ValueType f64 = ValueType::F64;
    const ValueType f32 = ValueType::number<float>();
    // Overflow and underflow differ: 1e309 is refused, while 1e-400 is taken and becomes 0. A
    // float's value is still held as a double here: "3e38" comes back as "3e+38", where rounding
    // to float first would have shown extra digits. Its limits are likewise printed as doubles.
    const Case cases[] = {
        {f64, "1", "1"},
        {f64, "1.5", "1.5"},
        {f64, "-0.25", "-0.25"},
        {f64, ".5", "0.5"},
        {f64, "5.", "5"},
        {f64, "1e3", "1000"},
        {f64, "2.5E-3", "0.0025"},
        {f64, "1e+2", "100"},
        {f64, "0.1", "0.1"},
        {f64, "1e-400", "0"},  // closer to zero than any double
        {f64, "1.7976931348623157e308", "1.7976931348623157e+308"},
        {f64, "1e309", "refused: 1e309 is not in -1.7976931348623157e+308..=1.7976931348623157e+308"},
        {f64, "1e99999999999999999999",
         "refused: 1e99999999999999999999 is not in "
         "-1.7976931348623157e+308..=1.7976931348623157e+308"},
        {f32, "3e38", "3e+38"},
        {f32, "-3.5e38", "refused: -3.5e38 is not in -3.4028234663852886e+38..=3.4028234663852886e+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(outcome(c.type, c.word), c.expected) << c.word;
    // Common library readers take several of these, such as "nan", "inf" and "0x1p3", so the list
    // guards against handing the word to one unchecked. "1e" and "1e+" have an exponent mark with
    // no digits after it.
    for (const std::string_view word : {"", "-", ".", "+1", "nan", "NaN", "inf", "-inf", "infinity", "0x1p3", "1e",
                                        "e3", "1e+", "1.2.3", " 1", "1 ", "1,5", "1_000"}) {
        EXPECT_EQ(outcome(f64, word), "refused: expected a finite decimal number") << word;
    }
}

TEST(Numbers, FloatWordsAreTheShortestThatReadBack) {
    // 0.1 and 1.0 / 3.0 have no exact binary form, so they come back equal only if enough digits
    // were written. The others cover a very small negative number and a whole one.
    std::vector<double> values{0.1, -2.5e-300, 1.0 / 3.0, 123456789.0};
#if defined(__cpp_lib_to_chars)
    // The smallest double, below the normal ones: read back exactly by the
    // library's reader; libc++ 14 has none, and its stream reads it as 0.
    values.push_back(5e-324);
#endif
    for (const double value : values) {
        const argot::ReadDecimal back = argot::read_decimal(argot::decimal_word(value));
        ASSERT_EQ(back.status, argot::DecimalRead::Read);
        // Exact equality on purpose: EXPECT_DOUBLE_EQ allows a few units in the last place and
        // would hide a word one digit short.
        EXPECT_EQ(back.value, value);
    }
    // Must be worked out as a float: widened to double first, 0.1f would be written as
    // 0.10000000149011612.
    EXPECT_EQ(argot::decimal_word(0.1f), "0.1");
    EXPECT_EQ(argot::decimal_word(1000.0), "1000");
    // The largest float's shortest word reads as a number above it: written as the double it is.
    EXPECT_EQ(argot::decimal_word(3.4028234663852886e38f), "3.4028234663852886e+38");
    // The lower limit needs the same care: -3.4028235e+38 is shorter but lies below the range a
    // float argument accepts, so it would be refused when read back.
    EXPECT_EQ(argot::decimal_word(-3.4028234663852886e38f), "-3.4028234663852886e+38");
}

// ---- ranges, negative values and typed reads on a tree ---------------------

constexpr Arg tool_args[] = {
    Arg::option("limit").with_type(ValueType::U64).in_range(1, 100),
    Arg::option("offset").with_short('o').with_type(ValueType::I64).in_range(-10, 10),
    Arg::option("ratio").with_short('r').with_type(ValueType::F64).in_range(0.0, 1.0),
    Arg::option("timeout").with_type(ValueType::U64),
    Arg::option("small").with_type(ValueType::U32).in_range(2u, 4u),
    Arg::positional("shift").with_type(ValueType::number<std::int16_t>()),
};
// Constant because parse takes the tree as a template argument.
constexpr Command tool{.name = "tool", .args = tool_args};

// Puts the program's name in front, as the parser expects, and hands back the whole result so that
// a test can read typed values from it. The vector ends with the call, but the literals its views
// point to do not.
argot::Result<argot::Match> run(std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> argv{"tool"};
    argv.insert(argv.end(), words.begin(), words.end());
    return argot::parse<tool>(argv);
}

// Gives "accepted" for a successful parse, so one table can hold both outcomes. It takes a vector,
// which can be stored in a table row, unlike the list run() takes.
std::string error_of(const std::vector<std::string_view>& words) {
    std::vector<std::string_view> argv{"tool"};
    argv.insert(argv.end(), words.begin(), words.end());
    const auto result = argot::parse<tool>(argv);
    if (result.ok()) return "accepted";
    return result.error().message();
}

TEST(Numbers, ARangeRefusesWhatLiesOutsideIt) {
    // A declared range replaces the limits of the type in both kinds of refusal: "x" is told 1 to
    // 100, not the span of 64 bits. It also gives unsigned options the "is not in" wording. The
    // last row sits on the ends (1, 10, 0 and 4) to show that they are included, and leaves out
    // the positional, which is not required.
    const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
        {{"--limit", "0"}, "invalid value '0' for '--limit <LIMIT>': 0 is not in 1..=100"},
        {{"--limit", "101"}, "invalid value '101' for '--limit <LIMIT>': 101 is not in 1..=100"},
        {{"--limit", "x"}, "invalid value 'x' for '--limit <LIMIT>': expected a whole number from 1 to 100"},
        {{"--offset=-11"}, "invalid value '-11' for '--offset <OFFSET>': -11 is not in -10..=10"},
        {{"--ratio", "1.5"}, "invalid value '1.5' for '--ratio <RATIO>': 1.5 is not in 0..=1"},
        {{"--ratio", "nan"}, "invalid value 'nan' for '--ratio <RATIO>': expected a finite decimal number"},
        {{"--small", "5"}, "invalid value '5' for '--small <SMALL>': 5 is not in 2..=4"},
        {{"--limit", "1", "--offset", "10", "--ratio", "0", "--small", "4"}, "accepted"},
    };
    for (const auto& [words, expected] : cases) EXPECT_EQ(error_of(words), expected) << words[0];
}

TEST(Numbers, SignedValuesMayBeginWithAMinus) {
    // The value may stand alone or be joined, after the long name or the short one; each form must
    // give the same -5.
    const std::vector<std::string_view> forms[] = {
        {"tool", "--offset", "-5"}, {"tool", "--offset=-5"}, {"tool", "-o-5"}, {"tool", "-o", "-5"}};
    for (const auto& words : forms) {
        auto result = argot::parse<tool>(words);
        ASSERT_TRUE(result.ok()) << result.error().message();
        EXPECT_EQ(result.value().take_one<std::int64_t>("offset"), -5);
    }
    auto ratio = run({"-r", "-.5"});
    ASSERT_FALSE(ratio.ok());  // taken as the value, then refused by the range
    // The refusal quotes the word as typed, "-.5", not the number written afresh as "-0.5".
    EXPECT_EQ(ratio.error().message(), "invalid value '-.5' for '--ratio <RATIO>': -.5 is not in 0..=1");

    // This tree has no short option named by a digit, so "-7" is free to be the positional's
    // value.
    auto shifted = run({"-7"});
    ASSERT_TRUE(shifted.ok()) << shifted.error().message();
    // The argument is declared with 16 bits but read as std::int64_t, the type asked for here for
    // signed values of either width.
    EXPECT_EQ(shifted.value().take_one<std::int64_t>("shift"), -7);

    auto fraction = run({"--ratio", "0.25"});
    ASSERT_TRUE(fraction.ok());
    // 0.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(fraction.value().take_one<double>("ratio"), 0.25);
}

TEST(Numbers, AnUnsignedOptionStillRefusesANegativeWord) {
    const auto result = run({"--timeout", "-1"});
    ASSERT_FALSE(result.ok());
    // The word is not taken as the value at all, so the error is a missing value rather than an
    // invalid one. The reason is looked for in the full display below.
    EXPECT_EQ(result.error().message(), "a value is required for '--timeout <TIMEOUT>' but none was supplied");
    EXPECT_NE(result.error().display().find("negative numbers are not accepted"), std::string::npos);
}

// A short option named by a digit keeps "-5" its own.
constexpr Arg digit_args[] = {
    Arg::flag("five", "five").with_short('5'),
    Arg::positional("shift").with_type(ValueType::I64),
};
constexpr Command digit_tool{.name = "tool", .args = digit_args};

TEST(Numbers, ADigitShortOptionKeepsItsWord) {
    const std::vector<std::string_view> five{"tool", "-5"};
    // Both arguments could claim "-5": the flag wins and the positional stays unset.
    auto as_flag = argot::parse<digit_tool>(five);
    ASSERT_TRUE(as_flag.ok());
    EXPECT_FALSE(as_flag.value().contains("shift"));
    const std::vector<std::string_view> seven{"tool", "-7"};
    // The same word parses under tool. Here one digit option is enough to stop "-7" being read as
    // a number, though no option is named 7.
    EXPECT_FALSE(argot::parse<digit_tool>(seven).ok());
}

// These trees are wrong on purpose, so they are never given to parse, only to the checker below.
// This one has no number type for its range to apply to.
constexpr Arg range_on_text[] = {Arg::option("name").in_range(1, 2)};
constexpr Arg reversed[] = {Arg::option("n").with_type(ValueType::I64).in_range(5, 1)};
// An eight-bit unsigned number ends at 255, so the upper end of 300 cannot be reached.
constexpr Arg too_wide[] = {Arg::option("n").with_type(ValueType::number<std::uint8_t>()).in_range(0, 300)};
constexpr Arg negative_unsigned[] = {Arg::option("n").with_type(ValueType::U64).in_range(-1, 3)};
// Bounds given as doubles do not fit a whole-number type; 0.5 could not be one of its values.
constexpr Arg fraction_whole[] = {Arg::option("n").with_type(ValueType::I64).in_range(0.5, 3.0)};
constexpr Arg default_outside[] = {Arg::option("n").with_type(ValueType::U64).in_range(1, 9).with_default("10")};
// No range is declared, yet the default must still pass the rule for typed words, which refuses
// "inf".
constexpr Arg default_not_number[] = {Arg::option("n").with_type(ValueType::F64).with_default("inf")};

TEST(Numbers, ARangeThatCannotHoldIsAMistakeInTheTree) {
    using argot::TreeMistake;
    // Builds the command at run time, so the mistake comes back as a value that can be compared.
    const auto mistake = [](std::span<const Arg> args) {
        return argot::first_tree_mistake(Command{.name = "t", .args = args}).mistake;
    };
    EXPECT_EQ(mistake(range_on_text), TreeMistake::range_on_an_argument_that_is_not_a_number);
    // The spans are spelled out because bare arrays in a braced list would decay to pointers and
    // lose their lengths.
    for (const auto args : {std::span<const Arg>(reversed), std::span<const Arg>(too_wide),
                            std::span<const Arg>(negative_unsigned), std::span<const Arg>(fraction_whole)}) {
        EXPECT_EQ(mistake(args), TreeMistake::range_that_the_number_type_cannot_take);
    }
    EXPECT_EQ(mistake(default_outside), TreeMistake::default_outside_the_numbers_accepted);
    EXPECT_EQ(mistake(default_not_number), TreeMistake::default_outside_the_numbers_accepted);
    // The counter-check: the tree used by the tests above, with ranges on three number types, has
    // no mistake.
    EXPECT_EQ(mistake(tool_args), TreeMistake::none);
}

}  // namespace numbers_test

// ---- members of every width -------------------------------------------------

namespace numbers_records {

// A record whose members cover the number types, with an optional and a vector among them. The
// initialisers serve as the command line's defaults, so changing one changes what an empty command
// line gives.
struct Shift {
    std::int8_t tiny = -3;
    std::int16_t offset = 0;
    int count = 7;
    // Written as a subtraction because the minus is applied after the literal is read, and
    // 9223372036854775808 does not fit a long long.
    long long big = -9223372036854775807LL - 1;
    std::uint8_t level = 2;
    std::uint16_t port = 8080;
    unsigned short verbosity = 0;
    float scale = 0.5F;
    double ratio = 0.25;
    std::optional<double> weight;
    std::vector<std::int32_t> steps;
    std::int64_t shift = 0;
};

using namespace argot::records;

// Kept in the namespace of Shift, where argument-dependent lookup on For<Shift> can find it. No
// type or default is stated: those come from the members, and in_range only narrows them, as with
// count, an int held to 1..=10.
constexpr auto describe(For<Shift>) {
    return command<Shift>(
        "shift", "Shift", "Shifts", field(&Shift::tiny, option()), field(&Shift::offset, option().with_short('o')),
        field(&Shift::count, option().in_range(1, 10)), field(&Shift::big, option()), field(&Shift::level, option()),
        field(&Shift::port, option().in_range(1024, 65535)), field(&Shift::verbosity, flag().with_short('v').counted()),
        field(&Shift::scale, option()), field(&Shift::ratio, option().in_range(0.0, 1.0)),
        field(&Shift::weight, option()), field(&Shift::steps, option()), field(&Shift::shift, positional()));
}

}  // namespace numbers_records

namespace numbers_test {

using numbers_records::Shift;

// The record layer's counterpart of run(): it adds the program's name and gives back a filled
// Shift or an error.
argot::Result<Shift> shift(std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> argv{"shift"};
    argv.insert(argv.end(), words.begin(), words.end());
    return argot::records::parse<Shift>(argv);
}

TEST(NumberMembers, InitialisersAreDefaultsAndLimitsAreTheMembers) {
    const auto plain = shift({});
    ASSERT_TRUE(plain.ok()) << plain.error().message();
    // One text checks every member at once. It also shows that the eight-bit members print as
    // numbers, not characters, and that an unset optional and an empty vector have forms of their
    // own.
    EXPECT_EQ(argot::records::debug(plain.value()),
              "Shift { tiny: -3, offset: 0, count: 7, big: -9223372036854775808, level: 2, port: 8080, verbosity: 0, "
              "scale: 0.5, ratio: 0.25, weight: None, steps: [], shift: 0 }");

    // "-vvv" counts to 3, and repeating --steps appends, in either spelling. The closing "-40"
    // goes to the positional because "--steps=2" already holds its value.
    const auto given = shift({"--tiny", "-128", "-o", "-32768", "--level", "255", "-vvv", "--scale=-1e-3", "--weight",
                              "2.5", "--steps", "-1", "--steps=2", "-40"});
    ASSERT_TRUE(given.ok()) << given.error().message();
    const Shift& s = given.value();
    EXPECT_EQ(s.tiny, -128);
    EXPECT_EQ(s.offset, -32768);
    EXPECT_EQ(s.level, 255);
    EXPECT_EQ(s.verbosity, 3);
    // The F suffix matters: -1e-3 as a double is a different number from the nearest float.
    EXPECT_EQ(s.scale, -1e-3F);
    EXPECT_EQ(s.weight, 2.5);
    EXPECT_EQ(s.steps, (std::vector<std::int32_t>{-1, 2}));
    EXPECT_EQ(s.shift, -40);

    // No range was declared for offset, so the limits quoted are those of std::int16_t itself.
    EXPECT_EQ(shift({"--offset", "40000"}).error().message(),
              "invalid value '40000' for '--offset <OFFSET>': 40000 is not in -32768..=32767");
    EXPECT_EQ(shift({"--count", "0"}).error().message(), "invalid value '0' for '--count <COUNT>': 0 is not in 1..=10");
    EXPECT_EQ(shift({"--level", "256"}).error().message(),
              "invalid value '256' for '--level <LEVEL>': expected a decimal number from 0 to 255");
    // 1e39 fits a double easily; it is refused because the member is a float.
    EXPECT_EQ(
        shift({"--scale", "1e39"}).error().message(),
        "invalid value '1e39' for '--scale <SCALE>': 1e39 is not in -3.4028234663852886e+38..=3.4028234663852886e+38");
}

TEST(NumberMembers, WordsWrittenBackParseToTheSameRecord) {
    // The second record changes every member from its default, so one lost in writing would show
    // up. Several sit on a limit (127, 10, 65535), and 0.1F and 1.0 / 3.0 need their full digits
    // to survive.
    const Shift records[] = {
        Shift{},
        Shift{.tiny = 127,
              .offset = -5,
              .count = 10,
              .big = 42,
              .level = 0,
              .port = 65535,
              .verbosity = 2,
              .scale = 0.1F,
              .ratio = 1.0 / 3.0,
              .weight = -2e-300,
              .steps = {-3, 0, 3},
              .shift = -1},
    };
    for (const Shift& record : records) {
        const argot::records::CommandLine line = argot::records::to_args(record);
        ASSERT_EQ(line.problem, std::nullopt);
        // These are views into the strings held by line, which must outlive them. The words
        // already start with the program's name, so none is added here.
        std::vector<std::string_view> argv(line.argv.begin(), line.argv.end());
        const auto back = argot::records::parse<Shift>(argv);
        ASSERT_TRUE(back.ok()) << back.error().message();
        // Shift defines no equality operator, so the two records are compared by their debug text.
        EXPECT_EQ(argot::records::debug(back.value()), argot::records::debug(record));
    }
    const auto line = argot::records::to_args(records[1]);
    // A negative value is written joined to its option, as one word, so that it cannot be taken
    // for an option of its own.
    EXPECT_NE(std::find(line.argv.begin(), line.argv.end(), "--offset=-5"), line.argv.end());
}

}  // namespace numbers_test
