// Relations between the arguments of one command: one that requires another,
// one required unless another is given, and groups of which exactly one or at
// least one must be given. Each on a tree written by hand and on records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/decl/validate.hpp"
#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/parse/parser.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"

namespace relations_test {

using argot::Arg;
using argot::ArgGroup;
using argot::Command;
using argot::ErrorKind;

// Checks that argument relations are enforced, worded and shown in help, first through a
// hand-written command and then through a described record. The pack tables feed plain_pack and
// its indexed twin, which the first test parses with the same cases. The upload record goes the
// other way too: its relations are checked when words are parsed into a record and when a record
// is written back as words. The last part renders help and man pages and searches the text for
// each rule. Relations name arguments by id, so renaming an id means changing the relations and
// groups that mention it.
constexpr Arg pack_args[] = {
    Arg::flag("sign", "sign").requires_arg("key"),
    Arg::option("key"),
    Arg::flag("fast", "fast").requires_arg("level"),
    Arg::option("level").with_default("3"),
    Arg::option("file").required_unless("stdin").required_unless("url"),
    Arg::flag("stdin", "stdin"),
    Arg::option("url"),
    Arg::flag("tar", "tar"),
    Arg::flag("zip", "zip"),
    Arg::flag("lint", "lint"),
    Arg::flag("test", "test"),
};
constexpr std::string_view formats[] = {"tar", "zip"};
constexpr std::string_view checks[] = {"lint", "test"};
// Both groups refuse an empty selection; they differ on two members. --tar with --zip is a
// conflict, while --lint with --test parses, as the second case below shows.
constexpr ArgGroup pack_groups[] = {ArgGroup::exactly_one_of("format", formats),
                                    ArgGroup::at_least_one_of("checks", checks)};
constexpr Command plain_pack{.name = "pack", .args = pack_args, .groups = pack_groups};
// Built from the same declaration, so a difference between the two parses can only come from the
// index. plain_pack keeps a null index, which the trace message below uses to tell them apart.
constexpr Command indexed_pack = argot::indexed<plain_pack>;
static_assert(argot::check_tree<plain_pack>());

// A case without a kind expects success and leaves message empty, since it is compared only after
// a failed parse.
struct Case {
    std::vector<std::string_view> words;
    std::optional<ErrorKind> kind;  // none: parsed
    std::string_view message{};
};

// clang-format off
const Case pack_cases[] = {
    {{"--file", "a", "--tar", "--lint"}, std::nullopt},
    {{"--stdin", "--zip", "--lint", "--test", "--sign", "--key", "k"}, std::nullopt},
    {{"--url", "u", "--tar", "--test"}, std::nullopt},
    // A default meets a requirement: --level need not be given.
    {{"--stdin", "--tar", "--lint", "--fast"}, std::nullopt},
    {{"--stdin", "--tar", "--lint", "--sign"}, ErrorKind::MissingRequiredArgument,
     "the argument '--sign' requires '--key <KEY>', which was not provided"},
    {{"--tar", "--lint"}, ErrorKind::MissingRequiredArgument,
     "the argument '--file <FILE>' is required unless '--stdin' or '--url <URL>' is used"},
    {{"--stdin", "--lint"}, ErrorKind::MissingRequiredArgument, "one of these arguments must be used:\n  --tar\n  --zip"},
    {{"--stdin", "--tar", "--zip", "--lint"}, ErrorKind::ArgumentConflict,
     "only one of these arguments may be used:\n  --tar\n  --zip"},
    {{"--stdin", "--tar"}, ErrorKind::MissingRequiredArgument, "one of these arguments must be used:\n  --lint\n  --test"},
};
// clang-format on

TEST(Relations, EachIsCheckedAndWordedIndexedOrNot) {
    for (const Command* pack : {&plain_pack, &indexed_pack}) {
        for (const Case& c : pack_cases) {
            // The command name takes the first place in argv, so the trace counts it too: --stdin
            // --tar --lint --sign is reported as 5 words.
            std::vector<std::string_view> argv{"pack"};
            argv.insert(argv.end(), c.words.begin(), c.words.end());
            SCOPED_TRACE(testing::Message() << (pack->index ? "indexed: " : "plain: ") << argv.size() << " words");
            const auto result = argot::parse(*pack, argv);
            // A successful result has no error to inspect, so the loop moves on here. The streamed
            // debug text is evaluated only if the expectation fails.
            if (!c.kind) {
                EXPECT_TRUE(result.ok()) << result.error().debug();
                continue;
            }
            // Fatal on purpose: the lines below read the error, which exists only when the parse
            // failed.
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().kind, *c.kind);
            EXPECT_EQ(result.error().message(), c.message);
            // Shown with the usage line, as every error is, which names the
            // groups of which one must be given.
            EXPECT_NE(result.error().display().find("Usage: pack <--tar|--zip> <--lint|--test> [OPTIONS]\n"),
                      std::string::npos)
                << result.error().display();
        }
    }
}

TEST(Relations, OnlyCommandsThatDeclareThemPayForTheCheck) {
    EXPECT_TRUE(indexed_pack.index->any_requirements);
    EXPECT_TRUE(indexed_pack.index->any_constraining_group);
    // Static storage is needed because the constexpr command refers to this array, and the address
    // of an automatic array is not a constant expression.
    static constexpr Arg free_args[] = {Arg::flag("sign", "sign"), Arg::option("key")};
    static constexpr Command plain_free{.name = "free", .args = free_args};
    // Neither argument declares requires_arg or required_unless, so the flag stays false although
    // the ids match those used in pack.
    EXPECT_FALSE(argot::indexed<plain_free>.index->any_requirements);
}

}  // namespace relations_test

// The same relations on records, by id.
namespace upload {

// Every member has a default, so the write-back cases can name just the fields they set and leave
// the others absent or false.
struct Cli {
    std::optional<std::string> file{};
    bool from_stdin = false;
    bool sign = false;
    std::optional<std::string> key{};
    bool tar = false;
    bool zip = false;
};

using namespace argot::records;
// The relations use the ids given here, not the member names: from_stdin is reached as "stdin",
// which is what --file's exception names.
constexpr auto describe(For<Cli>) {
    return command<Cli>(
               "upload", "Upload", "Send a package", field(&Cli::file, option("file", "file").required_unless("stdin")),
               field(&Cli::from_stdin, flag("stdin", "stdin")),
               field(&Cli::sign, flag("sign", "sign").requires_arg("key")), field(&Cli::key, option("key", "key")),
               field(&Cli::tar, flag("tar", "tar")), field(&Cli::zip, flag("zip", "zip")))
        .exactly_one_of("format", {"tar", "zip"});
}

}  // namespace upload

namespace relations_test {

TEST(Relations, RecordsDeclareThemByIdAndAGroupOnTheCommand) {
    constexpr const Command& tree = argot::records::CommandOf<upload::Cli>::command;
    static_assert(argot::check_tree<tree>());
    // Fatal because the next lines index groups[1]; the declared group comes second, after the one
    // for the record itself.
    ASSERT_EQ(tree.groups.size(), 2u);  // the record's own, then the declared one
    EXPECT_EQ(tree.groups[1].name, "format");
    // This pair of flags is how "exactly one" is stored: required refuses none, and not multiple
    // refuses two.
    EXPECT_TRUE(tree.groups[1].required && !tree.groups[1].multiple);

    const auto parsed = argot::records::parse<upload::Cli>({"upload", "--stdin", "--sign", "--key", "k", "--zip"});
    ASSERT_TRUE(parsed.ok()) << parsed.error().debug();
    EXPECT_TRUE(parsed.value().from_stdin && parsed.value().zip && !parsed.value().tar);
    EXPECT_EQ(parsed.value().key, "k");

    // Each entry holds only the start of the message, hence starts_with below: the full text goes
    // on with "which was not provided" or the list of members.
    const std::pair<std::vector<std::string_view>, std::string_view> refused[] = {
        {{"upload", "--stdin", "--sign", "--tar"}, "the argument '--sign' requires '--key <KEY>'"},
        {{"upload", "--tar"}, "the argument '--file <FILE>' is required unless '--stdin' is used"},
        {{"upload", "--stdin", "--tar", "--zip"}, "only one of these arguments may be used"},
        {{"upload", "--stdin"}, "one of these arguments must be used"},
    };
    for (const auto& [words, message] : refused) {
        const auto result = argot::records::parse<upload::Cli>(words);
        ASSERT_FALSE(result.ok()) << words.size();
        EXPECT_TRUE(result.error().message().starts_with(message)) << result.error().message();
    }
}

}  // namespace relations_test

namespace relations_test {

// A record that breaks a relation has no command line: to_args says which.
TEST(Relations, ARecordThatBreaksOneDoesNotWriteBack) {
    using upload::Cli;
    // Each refused record breaks a single rule, so the expected problem doesn't depend on the
    // order of checks. For example, a lone .tar satisfies the format group and leaves only the
    // missing --file.
    const std::pair<Cli, std::optional<std::string>> cases[] = {
        {Cli{.from_stdin = true, .sign = true, .key = "k", .zip = true}, std::nullopt},
        {Cli{.from_stdin = true, .sign = true, .tar = true}, "upload: --sign requires --key"},
        {Cli{.tar = true}, "upload: --file is required unless --stdin is given"},
        {Cli{.file = "a"}, "upload: one of --tar, --zip must be given"},
        {Cli{.file = "a", .tar = true, .zip = true}, "upload: only one of --tar, --zip may be given"},
    };
    for (const auto& [record, problem] : cases) {
        const argot::records::CommandLine line = argot::records::to_args(record);
        EXPECT_EQ(line.problem, problem);
        // A refused record has no words worth parsing, so only the first case makes the round
        // trip.
        if (problem) continue;
        // The views point into the strings of line.argv, so line must stay alive until the parse
        // returns.
        const auto back = argot::records::parse<Cli>(std::vector<std::string_view>(line.argv.begin(), line.argv.end()));
        ASSERT_TRUE(back.ok()) << back.error().debug();
        EXPECT_TRUE(back.value().sign && back.value().zip);
    }
}

}  // namespace relations_test

namespace relations_test {

// Help and the man page show every rule an argument takes part in, and a
// declared range; an argument with none shows as before.
constexpr Arg ranged_args[] = {
    Arg::option("days").with_type(argot::ValueType::U64).in_range(0, 3650),
    Arg::option("ratio").with_type(argot::ValueType::F64).in_range(0.0, 0.5),
    Arg::option("depth").with_type(argot::ValueType::U64),
    Arg::option("at").with_type(argot::ValueType::I64).in_range(-5, 5).under_heading("Place"),
};
// --depth has no range and serves as the contrast to its neighbours, while --at sits under its own
// heading to test placement.
constexpr Command ranged{.name = "ranged", .args = ranged_args};

TEST(Relations, HelpAndTheManPageShowEachRule) {
    // The width of 200 leaves room for each option and its rule on one line, so wrapping can't
    // split the text searched for.
    const std::string pack =
        argot::layout_help(argot::gather_help(argot::CommandPath{&plain_pack}), argot::Presentation{.width = 200});
    // The newline right after --key <KEY> shows that nothing is appended there: the rule appears
    // on --sign, which declares it, not on the argument it requires.
    for (const std::string_view line : {
             "--sign           [requires --key]",
             "--fast           [requires --level]",
             "--file <FILE>    [required unless --stdin or --url]",
             "--tar            [exactly one of: --tar, --zip]",
             "--test           [at least one of: --lint, --test]",
             "--key <KEY>\n",
         }) {
        EXPECT_NE(pack.find(line), std::string::npos) << line << "\n" << pack;
    }
    const std::string help =
        argot::layout_help(argot::gather_help(argot::CommandPath{&ranged}), argot::Presentation{.width = 200});
    // The last entry spans two lines, tying --at to the Place heading as well as to its range.
    for (const std::string_view line : {"--days <DAYS>    [range: 0..=3650]", "--ratio <RATIO>  [range: 0..=0.5]",
                                        "--depth <DEPTH>\n", "Place:\n      --at <AT>        [range: -5..=5]"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
    const std::string page = argot::render_manpage(plain_pack, argot::ManPageInfo{});
    // Hyphens are escaped in the man page source, so --stdin is searched for as \-\-stdin.
    EXPECT_NE(page.find("[required unless \\-\\-stdin or \\-\\-url]"), std::string::npos) << page;
    const std::string placed = argot::render_manpage(ranged, argot::ManPageInfo{});
    const std::size_t heading = placed.find(".PP\n\\fBPlace:\\fR\n");
    // Must stop here if the heading is missing: npos is the largest value, so the position check
    // on depth would then pass for any match.
    ASSERT_NE(heading, std::string::npos) << placed;
    EXPECT_LT(placed.find("depth"), heading);
    EXPECT_GT(placed.find("\\-\\-at"), heading);
}

}  // namespace relations_test
