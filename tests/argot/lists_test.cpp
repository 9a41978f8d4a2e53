// Delimited lists: each word of the list is split at its delimiter, each
// piece a value checked by itself, an empty piece refused. On a tree written
// by hand and on records, with help, completion and the way back to words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/request.hpp"
#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/decl/validate.hpp"
#include "argot/output/help.hpp"
#include "argot/output/usage.hpp"
#include "argot/parse/parser.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"

namespace lists_test {

using namespace argot;

// Two of these words start with 'a' and one with 'r'; the completion test relies on that to tell
// several offers from a single one.
constexpr std::string_view arches[] = {"amd64", "arm64", "riscv64"};
// Action::Append is what makes each argument a list; without it a delimiter is a tree mistake, as
// the static_asserts further down show. The two options split at different characters, so a ','
// inside a --size value can be shown to stay in its piece and be refused as a number.
constexpr Arg build_args[] = {
    Arg::option("arch").with_short('a').with_action(Action::Append).with_choices(arches).with_delimiter(','),
    Arg::option("size").with_action(Action::Append).with_type(ValueType::U64).with_delimiter(':'),
    Arg::positional("file").with_action(Action::Append).with_delimiter(','),
};
constexpr Command plain_build{.name = "build", .args = build_args};
// indexed takes the command as a template argument, so plain_build has to be a constexpr object at
// namespace scope. The tests parse, render and complete against this reference.
constexpr const Command& build = indexed<plain_build>;

// A row expects either values or an error. With error empty all three lists are compared, so a
// list left out of the row asserts that its argument got no values; with error set the lists are
// not looked at. The {} initialisers let a row stop early.
struct Case {
    std::vector<std::string_view> words;  // after "build"
    std::vector<std::string> arch{};
    std::vector<std::uint64_t> size{};
    std::vector<std::string> file{};
    std::string_view error{};  // the whole message; empty: parsed
};

// clang-format off
const Case cases[] = {
    {{"--arch", "amd64,arm64", "--arch", "riscv64"}, {"amd64", "arm64", "riscv64"}},
    {{"--arch=amd64", "-a", "arm64,amd64", "-ariscv64"}, {"amd64", "arm64", "amd64", "riscv64"}},
    {{"--size", "1:2", "--size=3"}, {}, {1, 2, 3}},
    {{"a,b", "c", "--", "-d,e"}, {}, {}, {"a", "b", "c", "-d", "e"}},
    // Each piece is checked by itself, and named alone.
    {{"--arch", "amd64,sparc"}, {}, {}, {},
     "invalid value 'sparc' for '--arch <ARCH>': expected one of 'amd64', 'arm64', 'riscv64'"},
    {{"--size", "1:x"}, {}, {}, {}, "invalid value 'x' for '--size <SIZE>': expected a decimal number from 0 to 18446744073709551615"},
    // A piece holding another delimiter is one value: only its own splits.
    {{"--size", "1,2"}, {}, {}, {}, "invalid value '1,2' for '--size <SIZE>': expected a decimal number from 0 to 18446744073709551615"},
    {{"--arch", "amd64,,arm64"}, {}, {}, {},
     "invalid value 'amd64,,arm64' for '--arch <ARCH>': values separated by ',' must not be empty"},
    {{"--arch", "amd64,"}, {}, {}, {}, "invalid value 'amd64,' for '--arch <ARCH>': values separated by ',' must not be empty"},
    {{"--arch", ","}, {}, {}, {}, "invalid value ',' for '--arch <ARCH>': values separated by ',' must not be empty"},
    {{"--arch="}, {}, {}, {}, "invalid value '' for '--arch <ARCH>': values separated by ',' must not be empty"},
    {{"--size", ":1"}, {}, {}, {}, "invalid value ':1' for '--size <SIZE>': values separated by ':' must not be empty"},
    {{"a,", "b"}, {}, {}, {}, "invalid value 'a,' for '<FILE>...': values separated by ',' must not be empty"},
    {{""}, {}, {}, {}, "invalid value '' for '<FILE>...': values separated by ',' must not be empty"},
    // A word from outside is escaped, in the whole word too.
    {{"a,\x1b[2J,,"}, {}, {}, {}, "invalid value 'a,\\u{1b}[2J,,' for '<FILE>...': values separated by ',' must not be empty"},
};
// clang-format on

TEST(Lists, EachPieceIsAValueCheckedByItself) {
    for (const Case& c : cases) {
        std::vector<std::string_view> argv{"build"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        SCOPED_TRACE(testing::Message() << "first word: " << (c.words.empty() ? "" : std::string(c.words[0])));
        auto result = parse(build, argv);
        if (!c.error.empty()) {
            // ASSERT leaves the whole test, not just this row, since result.error() means nothing
            // after a successful parse. The rows after a failed ASSERT are therefore not run.
            ASSERT_FALSE(result.ok());
            // The expected kind is worked out from the expected text. An empty piece is refused
            // while splitting and is an InvalidValue; a piece refused by its type or choices is a
            // ValueValidation. So ':1' expects the first kind and '1:x' the second. A row with
            // another kind of error would need a field of its own.
            const bool empty_piece = c.error.ends_with("must not be empty");
            EXPECT_EQ(result.error().kind, empty_piece ? ErrorKind::InvalidValue : ErrorKind::ValueValidation);
            EXPECT_EQ(result.error().message(), c.error);
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error().debug();
        // The vectors compare in order and with repeats: "--arch=amd64", "-a", "arm64,amd64",
        // "-ariscv64" has to give amd64, arm64, amd64, riscv64. Splitting neither sorts the pieces
        // nor drops the second amd64.
        EXPECT_EQ(result.value().take_all<std::string>("arch"), c.arch);
        EXPECT_EQ(result.value().take_all<std::uint64_t>("size"), c.size);
        EXPECT_EQ(result.value().take_all<std::string>("file"), c.file);
    }
}

TEST(Lists, HelpAndUsageShowTheFurtherPieces) {
    EXPECT_EQ(usage::plain(usage::of(build_args[0], usage::Form::Full)), "-a, --arch <ARCH[,ARCH...]>");
    // The outer brackets say the positional may be left out, the inner ones show further pieces
    // within one word, and the last dots show further words.
    EXPECT_EQ(usage::plain(usage::of(build_args[2], usage::Form::Full)), "[FILE[,FILE...]]...");
    EXPECT_EQ(usage::display(build_args[0]), "--arch <ARCH>");  // as messages name it
    const CommandPath at{&build};
    EXPECT_EQ(render_usage(at), "Usage: build [OPTIONS] [FILE[,FILE...]]...");
    const std::string help = render_help(at);
    // The leading spaces are part of the check. "-a, " takes four columns after an indent of two,
    // so --size, which has no short name, starts after six spaces to line up with --arch.
    EXPECT_NE(help.find("  -a, --arch <ARCH[,ARCH...]>"), std::string::npos) << help;
    EXPECT_NE(help.find("      --size <SIZE[:SIZE...]>"), std::string::npos) << help;
}

TEST(Lists, CompletionOffersTheLastPiece) {
    // The words leave out the command's own name, unlike the argv given to parse, and the last of
    // them is the one being completed.
    const auto offered = [](std::initializer_list<std::string_view> words) {
        std::vector<std::string> out;
        for (const Candidate& c : completion::answer(build, words).candidates) out.push_back(c.word);
        return out;
    };
    // A candidate replaces the whole word, so the pieces already typed come back in front of it.
    // "amd64,a" keeps "amd64," and completes "a", which fits amd64 and arm64; amd64 is offered
    // again although the list already holds it.
    EXPECT_EQ(offered({"--arch", "amd64,a"}), (std::vector<std::string>{"amd64,amd64", "amd64,arm64"}));
    // Only the last piece is matched. 'x' is not a choice and the piece after it is empty, both of
    // which parse would refuse, yet completion carries them along unchanged.
    EXPECT_EQ(offered({"--arch", "x,,r"}), std::vector<std::string>{"x,,riscv64"});
    // In the joined form the option's name and '=' belong to the word too, so they stand in front
    // of the kept pieces.
    EXPECT_EQ(offered({"--arch=arm64,r"}), std::vector<std::string>{"--arch=arm64,riscv64"});
    EXPECT_EQ(offered({"--arch", "r"}), std::vector<std::string>{"riscv64"});
}

// ---- tree mistakes ------------------------------------------------------------

template <const auto& args>
constexpr TreeMistake mistake_of() {
    // The arguments come in as a template parameter, so each array below must have static storage
    // and each check runs while compiling: a broken rule stops the build instead of failing a
    // test.
    const Command command{.name = "tool", .args = args};
    return first_tree_mistake(command).mistake;
}

// Without Action::Append the option holds one value and there is nothing to collect the pieces in.
// The flag on the next line takes no value at all and is refused with the same mistake.
constexpr Arg on_one_value[] = {Arg::option("arch").with_delimiter(',')};
constexpr Arg on_flag[] = {Arg::flag("arch", "arch").with_delimiter(',')};
constexpr Arg letter[] = {Arg::option("arch").with_action(Action::Append).with_delimiter('x')};
constexpr Arg digit[] = {Arg::option("arch").with_action(Action::Append).with_delimiter('0')};
// ASCII counts '-' as punctuation, but the tree check refuses it along with letters, digits,
// blanks and control characters.
constexpr Arg dash[] = {Arg::option("arch").with_action(Action::Append).with_delimiter('-')};
constexpr Arg blank[] = {Arg::option("arch").with_action(Action::Append).with_delimiter(' ')};
constexpr Arg control[] = {Arg::option("arch").with_action(Action::Append).with_delimiter('\t')};
// A delimiter is a single char, and this byte is only the first half of a two-byte UTF-8
// character. Where char is signed its value is negative, so the check must not assume a range from
// 0 to 127.
constexpr Arg high[] = {Arg::option("arch").with_action(Action::Append).with_delimiter('\xc3')};
// '=' is accepted on a positional, although it also parts a long option from its value on the
// command line.
constexpr Arg fine[] = {Arg::option("arch").with_action(Action::Append).with_delimiter(';'),
                        Arg::positional("file").with_action(Action::Append).with_delimiter('=')};
static_assert(mistake_of<on_one_value>() == TreeMistake::delimiter_on_an_argument_that_is_not_a_list);
static_assert(mistake_of<on_flag>() == TreeMistake::delimiter_on_an_argument_that_is_not_a_list);
static_assert(mistake_of<letter>() == TreeMistake::delimiter_not_punctuation);
static_assert(mistake_of<digit>() == TreeMistake::delimiter_not_punctuation);
static_assert(mistake_of<dash>() == TreeMistake::delimiter_not_punctuation);
static_assert(mistake_of<blank>() == TreeMistake::delimiter_not_punctuation);
static_assert(mistake_of<control>() == TreeMistake::delimiter_not_punctuation);
static_assert(mistake_of<high>() == TreeMistake::delimiter_not_punctuation);
static_assert(mistake_of<fine>() == TreeMistake::none);

}  // namespace lists_test

// ---- records --------------------------------------------------------------------

namespace lists_records {

// The vector members alone make these arguments repeatable: describe names no action, and the test
// below gives --tags twice.
struct Cli {
    std::vector<std::string> tags{};
    std::vector<std::uint32_t> ports{};
    std::vector<std::string> files{};
};

using namespace argot::records;
// The function has to stay in Cli's namespace, because argument-dependent lookup on For<Cli>
// searches the namespace of its template argument.
constexpr auto describe(For<Cli>) {
    return command<Cli>("cli", "Cli", "Tags files", field(&Cli::tags, option().with_delimiter(',')),
                        field(&Cli::ports, option().with_delimiter(',')),
                        field(&Cli::files, positional().with_delimiter(',')));
}

}  // namespace lists_records

namespace lists_test {

TEST(Lists, RecordsSplitAndWriteEachValueAsAWordOfItsOwn) {
    using lists_records::Cli;
    // --tags comes twice with --ports in between. The pieces "a", "b" of the first and "c" of the
    // second still land in one vector, in the order given, and the positional words "x,y" and "z"
    // join up the same way.
    auto parsed = records::parse<Cli>({"cli", "--tags", "a,b", "--ports=80,443", "--tags=c", "x,y", "z"});
    ASSERT_TRUE(parsed.ok()) << parsed.error().debug();
    EXPECT_EQ(parsed.value().tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(parsed.value().ports, (std::vector<std::uint32_t>{80, 443}));
    EXPECT_EQ(parsed.value().files, (std::vector<std::string>{"x", "y", "z"}));

    const records::CommandLine line = records::to_args(parsed.value());
    EXPECT_FALSE(line.problem);
    // Values are written in member order, one word each, and not joined again with ','. "--tags=a"
    // then splits into the single piece "a", so parsing the line gives the same vector.
    EXPECT_EQ(line.argv, (std::vector<std::string>{"cli", "--tags=a", "--tags=b", "--tags=c", "--ports=80",
                                                   "--ports=443", "x", "y", "z"}));
    // The views point into line.argv, so line has to outlive this call.
    auto back = records::parse<Cli>(std::vector<std::string_view>(line.argv.begin(), line.argv.end()));
    ASSERT_TRUE(back.ok()) << back.error().debug();
    EXPECT_EQ(back.value().tags, parsed.value().tags);
    EXPECT_EQ(back.value().files, parsed.value().files);

    // A value that holds the delimiter, or is empty, would not come back whole.
    for (const Cli& record : {Cli{.tags = {"a,b"}}, Cli{.files = {""}}, Cli{.files = {"x", ","}}}) {
        // Parsed again, "a,b" would become two values, while "" and "," would be refused for their
        // empty pieces. The last record puts its bad value after a good "x", so looking at the
        // first value alone is not enough.
        const records::CommandLine split = records::to_args(record);
        // The next line dereferences problem, so a missing one has to end the test here.
        ASSERT_TRUE(split.problem);
        EXPECT_TRUE(split.problem->find("is empty or holds ','") != std::string::npos) << *split.problem;
    }
}

}  // namespace lists_test
