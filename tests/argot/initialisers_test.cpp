// Member initialisers that clash with their entry, where the compiler cannot
// build the record while compiling: the first parse stops with a programming
// error naming the clash, the record and the member, before any word is
// read; never a user error, never a silent default. The records mirror
// bad_field.cpp's, each held back from the compiler by a member of type
// `Blocker`: std::string (clang; g++ refuses them while compiling, and the
// case is skipped) or std::filesystem::path (every compiler).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "argot/parse/match.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/path_member.hpp"

namespace clashes {

using namespace argot::records;

// Each record: a blocker, then the member `odd` whose initialiser clashes.
#define ARGOT_CLASH_RECORD(Name, member_declaration, entry)                                                    \
    template <class Blocker>                                                                                   \
    struct Name {                                                                                              \
        Blocker blocker;                                                                                       \
        member_declaration;                                                                                    \
    };                                                                                                         \
    template <class Blocker>                                                                                   \
    constexpr auto describe(For<Name<Blocker>>) {                                                              \
        return command<Name<Blocker>>("odd", #Name, "", field(&Name<Blocker>::blocker, positional("blocker")), \
                                      field(&Name<Blocker>::odd, entry));                                      \
    }

ARGOT_CLASH_RECORD(DefaultDiffers, std::uint32_t odd = 20, option().with_default("30"))
ARGOT_CLASH_RECORD(TextDefaultDiffers, std::string odd = "x", option().with_default("y"))
ARGOT_CLASH_RECORD(RequiredInitialised, std::uint32_t odd = 20, option().make_required())
ARGOT_CLASH_RECORD(FlagTrue, bool odd = true, flag())
ARGOT_CLASH_RECORD(OptionalWithValue, std::optional<std::uint64_t> odd = 3, option())
ARGOT_CLASH_RECORD(ListWithValues, std::vector<std::uint64_t> odd = std::vector<std::uint64_t>(2, 1), option())
ARGOT_CLASH_RECORD(CountAboveZero, std::uint32_t odd = 1, flag().counted())
ARGOT_CLASH_RECORD(NumberWithoutInitialiser, std::uint64_t odd, option())
ARGOT_CLASH_RECORD(OutsideTheRange, std::uint32_t odd = 500, option().in_range(1, 100))
ARGOT_CLASH_RECORD(SignedOutsideTheRange, std::int16_t odd = -5, option().in_range(0, 10))
#undef ARGOT_CLASH_RECORD

// Sound: initialisers that are defaults, a negatable flag that starts
// true, and members at 0 that may lack an initialiser or not (a required
// one without, one at 0 with), so that neither is taken for the other.
template <class Blocker>
struct Sound {
    Blocker blocker;
    bool quiet;
    std::uint32_t level = 0;
    std::uint64_t period;
    std::uint32_t limit = 20;
    std::string name = "x";
    bool color = true;
};
template <class Blocker>
constexpr auto describe(For<Sound<Blocker>>) {
    return command<Sound<Blocker>>("odd", "Sound", "", field(&Sound<Blocker>::blocker, positional("blocker")),
                                   field(&Sound<Blocker>::quiet, flag()), field(&Sound<Blocker>::level, option()),
                                   field(&Sound<Blocker>::period, option().make_required()),
                                   field(&Sound<Blocker>::limit, option().with_default("020")),
                                   field(&Sound<Blocker>::name, option().with_default("x")),
                                   field(&Sound<Blocker>::color, flag().make_negatable()));
}
// Required and without an initialiser: the one member that can lack one.
template <class Blocker>
struct LoneRequired {
    Blocker blocker;
    std::uint64_t period;
};
template <class Blocker>
constexpr auto describe(For<LoneRequired<Blocker>>) {
    return command<LoneRequired<Blocker>>("odd", "LoneRequired", "",
                                          field(&LoneRequired<Blocker>::blocker, positional("blocker")),
                                          field(&LoneRequired<Blocker>::period, option().make_required()));
}

// A clash in a subcommand's record, below a root that has none.
template <class Blocker>
struct Root {
    Blocker blocker;
    std::variant<FlagTrue<Blocker>> command;
};
template <class Blocker>
constexpr auto describe(For<Root<Blocker>>) {
    return command<Root<Blocker>>("tool", "Root", "", field(&Root<Blocker>::blocker, option("blocker", "blocker")),
                                  subcommands(&Root<Blocker>::command));
}

}  // namespace clashes

namespace {

using argot::records::BuiltWhileCompiling;

// The first parse's programming error, "parsed", the user's error, or
// nothing where the compiler builds the record (it refuses the clash then).
template <class Record>
std::optional<std::string> first_parse(std::initializer_list<std::string_view> words) {
    if constexpr (BuiltWhileCompiling<Record>) {
        return std::nullopt;
    } else {
        try {
            const auto parsed = argot::records::parse<Record>(words);
            return parsed.ok() ? "parsed" : "user error: " + parsed.error().debug();
        } catch (const argot::ProgrammingError& error) {
            return error.what();
        }
    }
}

struct ClashCase {
    std::string_view name;  // the case, as bad_field.cpp's; then the blocker
    std::string_view clash;
    std::string_view record;
    std::optional<std::string> (*parse_with_nothing_given)();
};

template <template <class> class Record, class Blocker>
std::optional<std::string> parse_odd() {
    return first_parse<Record<Blocker>>({"odd", "b"});
}

#define ARGOT_CLASH_CASES(Name, clash)                                                             \
    ClashCase{#clash "__text", #clash, #Name, &parse_odd<clashes::Name, std::string>}, ClashCase { \
#clash "__path", #clash, #Name, &parse_odd < clashes::Name, std::filesystem::path>         \
    }

const ClashCase clash_cases[] = {
    ARGOT_CLASH_CASES(DefaultDiffers, default_differs_from_the_member_initialiser),
    ARGOT_CLASH_CASES(RequiredInitialised, required_but_the_member_has_an_initialiser),
    ARGOT_CLASH_CASES(FlagTrue, flag_member_initialised_true),
    ARGOT_CLASH_CASES(OptionalWithValue, optional_member_initialised_with_a_value),
    ARGOT_CLASH_CASES(ListWithValues, list_member_initialised_with_values),
    ARGOT_CLASH_CASES(CountAboveZero, counted_member_initialised_above_zero),
    ARGOT_CLASH_CASES(NumberWithoutInitialiser, number_or_enum_without_initialiser__give_one_or_make_required),
    ARGOT_CLASH_CASES(OutsideTheRange, member_initialiser_outside_the_range),
    // Beyond bad_field.cpp's: a text default, a signed number.
    ClashCase{"text_default_differs__text", "default_differs_from_the_member_initialiser", "TextDefaultDiffers",
              &parse_odd<clashes::TextDefaultDiffers, std::string>},
    ClashCase{"signed_outside_the_range__path", "member_initialiser_outside_the_range", "SignedOutsideTheRange",
              &parse_odd<clashes::SignedOutsideTheRange, std::filesystem::path>},
};
#undef ARGOT_CLASH_CASES

class InitialiserClash : public testing::TestWithParam<ClashCase> {};

TEST_P(InitialiserClash, StopsTheFirstParseNamingTheClashTheRecordAndTheMember) {
    const ClashCase& one = GetParam();
    const std::optional<std::string> outcome = one.parse_with_nothing_given();
    if (!outcome) GTEST_SKIP() << "built while compiling: bad_field.cpp's case, refused by the compiler";
    // The member as the compiler spells it: the blocker's type differs between standard libraries.
    const std::string start = "argot: programming error: " + std::string(one.clash) +
                              ": the member &clashes::" + std::string(one.record) + "<";
    const std::string end =
        ">::odd of the record " + std::string(one.record) + " (its initialiser, read when the program runs)";
    EXPECT_TRUE(outcome->starts_with(start) && outcome->ends_with(end)) << *outcome;
    // Every parse, not only the first.
    EXPECT_EQ(one.parse_with_nothing_given(), outcome);
}

INSTANTIATE_TEST_SUITE_P(ReadAtRunTime, InitialiserClash, testing::ValuesIn(clash_cases),
                         [](const testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.name); });

TEST(InitialiserClash, BelowTheRootStopsTheParseToo) {
    for (const auto& outcome : {first_parse<clashes::Root<std::string>>({"tool"}),
                                first_parse<clashes::Root<std::filesystem::path>>({"tool"})}) {
        if (!outcome) continue;
        EXPECT_NE(outcome->find("flag_member_initialised_true: the member &clashes::FlagTrue<"), std::string::npos)
            << *outcome;
        EXPECT_NE(outcome->find(">::odd of the record FlagTrue "), std::string::npos) << *outcome;
    }
}

TEST(InitialiserClash, NoneInASoundRecordWhoseDefaultsAreItsInitialisers) {
    for (const auto& outcome :
         {first_parse<clashes::Sound<std::string>>({"odd", "b", "--period", "5"}),
          first_parse<clashes::Sound<std::filesystem::path>>({"odd", "b", "--period", "5"}),
          first_parse<clashes::LoneRequired<std::string>>({"odd", "b", "--period", "5"}),
          first_parse<clashes::LoneRequired<std::filesystem::path>>({"odd", "b", "--period", "5"})}) {
        if (outcome) {
            EXPECT_EQ(*outcome, "parsed");
        }
    }
    const auto parsed = argot::records::parse<clashes::Sound<std::filesystem::path>>({"odd", "b", "--period", "5"});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().limit, 20U);
    EXPECT_EQ(parsed.value().name, "x");
    EXPECT_TRUE(parsed.value().color);
}

// Parses running at once share the one check.
TEST(InitialiserClash, ParsesOnManyThreadsAllStop) {
    std::vector<std::optional<std::string>> outcomes(8);
    std::vector<std::thread> threads;
    for (auto& outcome : outcomes) {
        threads.emplace_back([&outcome] { outcome = parse_odd<clashes::FlagTrue, std::filesystem::path>(); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& outcome : outcomes) {
        ASSERT_TRUE(outcome);
        EXPECT_NE(outcome->find("flag_member_initialised_true"), std::string::npos) << *outcome;
    }
}

}  // namespace
