// Arguments that fall back to an environment variable: the line wins, then
// the variable, then the default; a variable's value is checked as a word of
// the line is, and a refusal names the variable. On a tree written by hand
// (indexed or not), on records, in help and in the man page.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/decl/validate.hpp"
#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/parse/environment.hpp"
#include "argot/parse/parser.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/tree.hpp"

namespace env_test {

using argot::Action;
using argot::Arg;
using argot::ArgGroup;
using argot::Command;
using argot::ErrorKind;

// The variables a parse sees, and how often it asked for one.
struct Variables {
    std::map<std::string, std::string, std::less<>> table;
    // Mutable because the lookup below is const and still has to count. It counts each request,
    // whether or not the variable exists.
    mutable int asked = 0;

    std::optional<std::string> operator()(std::string_view name) const {
        ++asked;
        const auto found = table.find(name);
        if (found == table.end()) return std::nullopt;
        return found->second;
    }
};

constexpr std::string_view colours[] = {"auto", "always", "never"};
// The first name is the id used by take_one, take_all and conflicts_with, and it is also the long
// name unless a second one is given: "tags" is read back by that id but typed as --tag. Since
// token is required, a case that is meant to succeed has to supply it from the line or from
// TOOL_TOKEN.
constexpr Arg tool_args[] = {
    Arg::option("color").with_choices(colours).with_default("auto").with_env("TOOL_COLOR"),
    Arg::option("limit").with_type(argot::ValueType::U64).with_env("TOOL_LIMIT"),
    Arg::flag("verbose", "verbose").with_env("TOOL_VERBOSE"),
    Arg::option("token").make_required().with_env("TOOL_TOKEN"),
    Arg::option("tags", "tag").with_action(Action::Append).with_env("TOOL_TAGS"),
    Arg::flag("offline", "offline").conflicts_with("remote"),
    Arg::option("remote").with_env("TOOL_REMOTE"),
    Arg::positional("file").with_env("TOOL_FILE"),
};
// The same tool is kept in two forms, without an index and with one, and the table of cases runs
// against both: an index must not change any result or message.
constexpr Command plain_tool{.name = "tool", .args = tool_args};
constexpr Command indexed_tool = argot::indexed<plain_tool>;

// The match as one line, every argument's values taken.
std::string shown(argot::Match& match) {
    // A missing single value shows as "-", which sets it apart from an empty one. offline is left
    // out of the line; it is seen only through its conflict with remote.
    std::string out = "color=" + match.take_one<std::string>("color").value_or("-");
    // Read as std::uint64_t to match the declared U64, and kept as an optional so that a limit of
    // 0 would not look like no limit.
    const auto limit = match.take_one<std::uint64_t>("limit");
    out += " limit=" + (limit ? std::to_string(*limit) : "-");
    // A flag that is absent and one whose variable says 0 both show as false.
    out += std::string(" verbose=") + (match.take_one<bool>("verbose").value_or(false) ? "true" : "false");
    out += " token=" + match.take_one<std::string>("token").value_or("-");
    out += " tags=[";
    // The semicolon after each value shows where values end: "a,b c;" is one value, "x;y;" is two.
    for (const std::string& tag : match.take_all<std::string>("tags")) out += tag + ";";
    out += "] remote=" + match.take_one<std::string>("remote").value_or("-");
    out += " file=" + match.take_one<std::string>("file").value_or("-");
    return out;
}

struct Case {
    std::string_view label;
    std::vector<std::string_view> words;  // after the program's name
    std::map<std::string, std::string, std::less<>> variables;
    std::string_view outcome;  // the match shown, or the error's message
    // Decides how outcome is read: without a kind the parse must succeed and outcome is the match
    // as shown prints it; with one it must fail and outcome is the message. The empty initialiser
    // lets the successful cases leave it out.
    std::optional<ErrorKind> kind{};
};

// clang-format off
const Case tool_cases[] = {
    {"the line wins over the variable", {"--token", "line", "--color", "always", "--limit", "3"},
     {{"TOOL_TOKEN", "env"}, {"TOOL_COLOR", "never"}, {"TOOL_LIMIT", "9"}},
     "color=always limit=3 verbose=false token=line tags=[] remote=- file=-"},
    {"the variable wins over the default", {},
     {{"TOOL_TOKEN", "env"}, {"TOOL_COLOR", "never"}, {"TOOL_LIMIT", "9"}, {"TOOL_FILE", "a b"}},
     "color=never limit=9 verbose=false token=env tags=[] remote=- file=a b"},
    {"no variable: the default", {"--token", "t"}, {},
     "color=auto limit=- verbose=false token=t tags=[] remote=- file=-"},
    {"an empty variable counts as unset", {"--token", "t"}, {{"TOOL_COLOR", ""}, {"TOOL_LIMIT", ""}},
     "color=auto limit=- verbose=false token=t tags=[] remote=- file=-"},
    {"a list without a delimiter takes the variable as one value", {}, {{"TOOL_TOKEN", "t"}, {"TOOL_TAGS", "a,b c"}},
     "color=auto limit=- verbose=false token=t tags=[a,b c;] remote=- file=-"},
    {"a list given on the line leaves the variable", {"--tag", "x", "--tag", "y"}, {{"TOOL_TOKEN", "t"}, {"TOOL_TAGS", "a"}},
     "color=auto limit=- verbose=false token=t tags=[x;y;] remote=- file=-"},
    {"a flag reads true", {}, {{"TOOL_TOKEN", "t"}, {"TOOL_VERBOSE", "true"}},
     "color=auto limit=- verbose=true token=t tags=[] remote=- file=-"},
    {"a flag reads 1", {}, {{"TOOL_TOKEN", "t"}, {"TOOL_VERBOSE", "1"}},
     "color=auto limit=- verbose=true token=t tags=[] remote=- file=-"},
    {"a flag reads 0", {}, {{"TOOL_TOKEN", "t"}, {"TOOL_VERBOSE", "0"}},
     "color=auto limit=- verbose=false token=t tags=[] remote=- file=-"},
    {"a flag given on the line stays given", {"--verbose"}, {{"TOOL_TOKEN", "t"}, {"TOOL_VERBOSE", "false"}},
     "color=auto limit=- verbose=true token=t tags=[] remote=- file=-"},
    {"a variable meets required", {}, {{"TOOL_TOKEN", "t"}},
     "color=auto limit=- verbose=false token=t tags=[] remote=- file=-"},
    {"required, with the variable empty", {}, {{"TOOL_TOKEN", ""}},
     "the following required arguments were not provided:\n  --token <TOKEN>", ErrorKind::MissingRequiredArgument},
    {"a value from the variable counts for conflicts", {"--offline"}, {{"TOOL_TOKEN", "t"}, {"TOOL_REMOTE", "origin"}},
     "the argument '--offline' cannot be used with '--remote <REMOTE>'\n\n"
     "  note: '--remote <REMOTE>' was given by the environment variable TOOL_REMOTE", ErrorKind::ArgumentConflict},
    {"a choice refused names the variable", {"--token", "t"}, {{"TOOL_COLOR", "sometimes"}},
     "invalid value 'sometimes' for '--color <COLOR>' from the environment variable TOOL_COLOR: "
     "expected one of 'auto', 'always', 'never'", ErrorKind::ValueValidation},
    {"a number refused names the variable", {"--token", "t"}, {{"TOOL_LIMIT", "-1"}},
     "invalid value '-1' for '--limit <LIMIT>' from the environment variable TOOL_LIMIT: "
     "negative numbers are not accepted", ErrorKind::ValueValidation},
    {"a flag refuses any other word", {}, {{"TOOL_TOKEN", "t"}, {"TOOL_VERBOSE", "yes"}},
     "invalid value 'yes' for '--verbose' from the environment variable TOOL_VERBOSE: "
     "expected 'true', 'false', '1' or '0'", ErrorKind::ValueValidation},
    {"a refused value is escaped", {"--token", "t"}, {{"TOOL_COLOR", "\x1b]0;owned\x07\xff\xe2\x80\xae"}},
     "invalid value '\\u{1b}]0;owned\\u{7}\\xff\\u{202e}' for '--color <COLOR>' from the environment variable "
     "TOOL_COLOR: expected one of 'auto', 'always', 'never'", ErrorKind::ValueValidation},
    {"text that is not UTF-8 names the variable", {}, {{"TOOL_TOKEN", "\xc3\x28"}},
     "invalid value '\\xc3(' for '--token <TOKEN>' from the environment variable TOOL_TOKEN: invalid UTF-8",
     ErrorKind::InvalidUtf8},
    {"a value on the line is never checked against the variable", {"--token", "t", "--color", "never"},
     {{"TOOL_COLOR", "sometimes"}}, "color=never limit=- verbose=false token=t tags=[] remote=- file=-"},
};
// clang-format on

TEST(Environment, LineThenVariableThenDefaultIndexedOrNot) {
    // Runs the whole table on the plain tree and then on the indexed one, with the same
    // expectations.
    for (const Command* tool : {&plain_tool, &indexed_tool}) {
        for (const Case& c : tool_cases) {
            // A failure inside the loop would otherwise name only this code; the trace adds which
            // form of the tool and which case was running. index is null for the plain form.
            SCOPED_TRACE(testing::Message() << (tool->index ? "indexed: " : "plain: ") << c.label);
            std::vector<std::string_view> argv{"tool"};
            argv.insert(argv.end(), c.words.begin(), c.words.end());
            // Each case gets its own copy of the table, so nothing carries over from one parse to
            // the next.
            const Variables variables{c.variables};
            auto result = argot::parse(*tool, argv, argot::Environment(variables));
            if (!c.kind) {
                ASSERT_TRUE(result.ok()) << result.error().debug();
                EXPECT_EQ(shown(result.value()), c.outcome);
                continue;
            }
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().kind, *c.kind);
            EXPECT_EQ(result.error().message(), c.outcome);
            // Nothing from outside reaches the screen raw: no control but
            // the display's own line breaks.
            for (const char ch : result.error().display()) {
                // The cast matters where char is signed: there the byte 0xff is -1 and would count
                // as below 0x20. With it, bytes from 0x80 up pass, while the escape character
                // (0x1b), the bell (0x07) and delete (0x7f) are caught. The case with
                // "\x1b]0;owned\x07" is the one that puts this to the test.
                EXPECT_FALSE((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7f) << c.label;
            }
        }
    }
}

TEST(Environment, NoneIsReadUnlessHandedAndDeclared) {
    // Without an environment, a parse sees no variable at all.
    const auto missing = argot::parse(indexed_tool, std::vector<std::string_view>{"tool"});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::MissingRequiredArgument);

    // Static storage is required, because quiet is passed below as a template argument and a
    // constexpr local without static has no address that a template may use.
    static constexpr Arg quiet_args[] = {Arg::option("token"), Arg::flag("verbose", "verbose")};
    static constexpr Command quiet{.name = "quiet", .args = quiet_args};
    // The index records whether any argument declares a variable: the tool's do, and the two
    // arguments of quiet do not.
    EXPECT_TRUE(indexed_tool.index->any_environment);
    EXPECT_FALSE(argot::indexed<quiet>.index->any_environment);

    // Holds a variable that the tool declares. quiet has an option with the same id, token, but no
    // with_env, so the id alone must not lead to a lookup.
    const Variables variables{{{"TOOL_TOKEN", "t"}}};
    ASSERT_TRUE(argot::parse<quiet>(std::vector<std::string_view>{"quiet"}, argot::Environment(variables)).ok());
    EXPECT_EQ(variables.asked, 0);
    // Help ends the parse before any variable is read.
    ASSERT_FALSE(
        argot::parse(indexed_tool, std::vector<std::string_view>{"tool", "--help"}, argot::Environment(variables))
            .ok());
    // --help comes back as a result that is not ok. The required token is missing from the line,
    // yet help is answered without looking for it in the variables.
    EXPECT_EQ(variables.asked, 0);
}

// Relations and groups see a value from the variable as given, below a
// subcommand as well as at the root, where a global declared with a variable
// stands in for the whole tree.
constexpr std::string_view formats[] = {"tar", "zip"};
// Exactly one of tar and zip has to be given, and a variable can supply it: PACK_TAR=1 alone
// satisfies the group, while PACK_TAR=1 together with --zip gives two and is refused. PACK_TAR=0
// leaves tar not given, so --zip beside it is fine.
constexpr ArgGroup pack_groups[] = {ArgGroup::exactly_one_of("format", formats)};
// requires_arg is met by a key from either source: --sign passes with PACK_KEY set and fails when
// neither --key nor the variable is there.
constexpr Arg pack_args[] = {
    Arg::flag("sign", "sign").requires_arg("key"),
    Arg::option("key").with_env("PACK_KEY"),
    Arg::flag("tar", "tar").with_env("PACK_TAR"),
    Arg::flag("zip", "zip"),
};
constexpr Command pack{.name = "pack", .args = pack_args, .groups = pack_groups};
constexpr const Command* store_subs[] = {&pack};
// Declared at the root but global, so --dir is also accepted after pack. Being required as well,
// it must come from the line or from STORE_DIR whichever subcommand runs.
constexpr Arg store_args[] = {Arg::option("dir").make_global().make_required().with_env("STORE_DIR")};
constexpr Command plain_store{.name = "store", .args = store_args, .subcommands = store_subs};
constexpr Command store = argot::indexed<plain_store>;

TEST(Environment, RequirementsGroupsAndGlobalsSeeTheVariable) {
    struct Row {
        // Unlike the words of Case, these include the program's name and are passed to parse as
        // they are.
        std::vector<std::string_view> words;
        std::map<std::string, std::string, std::less<>> variables;
        std::string_view error;  // empty: parsed
    };
    // clang-format off
    const Row rows[] = {
        {{"store", "pack", "--sign", "--zip"}, {{"STORE_DIR", "d"}, {"PACK_KEY", "k"}}, ""},
        {{"store", "pack", "--sign", "--zip"}, {{"STORE_DIR", "d"}},
         "the argument '--sign' requires '--key <KEY>', which was not provided"},
        {{"store", "pack"}, {{"STORE_DIR", "d"}, {"PACK_TAR", "1"}}, ""},
        {{"store", "pack", "--zip"}, {{"STORE_DIR", "d"}, {"PACK_TAR", "1"}},
         "only one of these arguments may be used:\n  --tar\n  --zip\n\n"
         "  note: '--tar' was given by the environment variable PACK_TAR"},
        {{"store", "pack", "--zip"}, {{"STORE_DIR", "d"}, {"PACK_TAR", "0"}}, ""},
        {{"store", "pack", "--zip"}, {}, "the following required arguments were not provided:\n  --dir <DIR>"},
        {{"store", "pack", "--zip", "--dir", "line"}, {{"STORE_DIR", "\x1b"}}, ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        // The rows have no labels, so the two sizes serve to tell them apart in a failure.
        SCOPED_TRACE(testing::Message() << row.words.size() << " words, " << row.variables.size() << " variables");
        const Variables variables{row.variables};
        auto result = argot::parse(store, row.words, argot::Environment(variables));
        if (row.error.empty()) {
            // The error is read only if the expectation fails, so a successful result is never
            // asked for one.
            EXPECT_TRUE(result.ok()) << result.error().debug();
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().message(), row.error);
        }
    }
    // A successful row above shows only that the parse went through; this one checks that the
    // variable's text really arrives. It is read from the root match although the line ends in the
    // subcommand pack.
    const Variables variables{{{"STORE_DIR", "from env"}}};
    auto result =
        argot::parse(store, std::vector<std::string_view>{"store", "pack", "--zip"}, argot::Environment(variables));
    ASSERT_TRUE(result.ok()) << result.error().debug();
    EXPECT_EQ(result.value().take_one<std::string>("dir"), "from env");
}

// A refused number is quoted from the variable's own text, whether the
// string keeps it inside itself (short) or on the heap.
constexpr Arg ranged_args[] = {
    Arg::option("level").with_type(argot::ValueType::I64).in_range(-100, 100).with_env("TOOL_LEVEL"),
};
// The bounds lie well inside a signed 64-bit integer, so a value can be a readable number and
// still be refused for its range.
constexpr Command ranged{.name = "tool", .args = ranged_args};

TEST(Environment, ARefusedNumberIsQuotedFromTheVariable) {
    // The values differ in length: the first two fit in the 15 characters that libstdc++ keeps
    // inside a string, and the third does not. Each fits a signed 64-bit integer, so the range
    // check refuses it and not the reading of the number.
    for (const std::string value : {"101", "18446744073", "-1000000000000000000"}) {
        const Variables variables{{{"TOOL_LEVEL", value}}};
        auto result = argot::parse(ranged, std::vector<std::string_view>{"tool"}, argot::Environment(variables));
        ASSERT_FALSE(result.ok());
        // The lookup returns its string by value, so that copy may be gone by now. The message
        // still has to quote the text intact, both as the value and in the reason.
        EXPECT_EQ(result.error().message(), "invalid value '" + value +
                                                "' for '--level <LEVEL>' from the environment variable TOOL_LEVEL: " +
                                                value + " is not in -100..=100");
    }
}

TEST(Environment, HelpAndManPageNameTheVariable) {
    // The whole text is compared, so layout counts as well as content. The longest entry, --remote
    // <REMOTE>, sets the column where the notes start, and [FILE] in the other section lines up
    // with it. The notes keep a fixed order: required, variable, default, possible values. The
    // required token is named in the usage line, and --help is listed without being declared.
    EXPECT_EQ(argot::render_help(argot::CommandPath{&indexed_tool}),
              "Usage: tool --token <TOKEN> [OPTIONS] [FILE]\n"
              "\n"
              "Arguments:\n"
              "  [FILE]                 [env: TOOL_FILE]\n"
              "\n"
              "Options:\n"
              "      --color <COLOR>    [env: TOOL_COLOR] [default: auto] [possible values: auto, always, never]\n"
              "      --limit <LIMIT>    [env: TOOL_LIMIT]\n"
              "      --verbose          [env: TOOL_VERBOSE]\n"
              "      --token <TOKEN>    [required] [env: TOOL_TOKEN]\n"
              "      --tag <TAGS>       [env: TOOL_TAGS]\n"
              "      --offline\n"
              "      --remote <REMOTE>  [env: TOOL_REMOTE]\n"
              "  -h, --help             Print help\n");

    // The page of the root also covers its subcommand, so PACK_KEY is expected here although pack
    // declares it.
    const std::string page = argot::render_manpage(store, {});
    EXPECT_NE(page.find("[env: PACK_KEY]"), std::string::npos) << page;
    // Takes everything from the heading to the end of the page, so the comparison also requires
    // this section to be the last. If the heading is absent, find gives npos and substr throws.
    const std::string environment = page.substr(page.find(".SH ENVIRONMENT\n"));
    // Hyphens are expected as \-, the roff form of a literal minus. Entries of pack add "of store
    // pack" to say where the option belongs, while the root's own --dir has no such words.
    EXPECT_EQ(
        environment,
        ".SH ENVIRONMENT\n"
        ".TP\n\\fBSTORE_DIR\\fR\n"
        "Stands in for \\fB\\-\\-dir\\fR <\\fIDIR\\fR> when the command line leaves it out (an empty value counts "
        "as unset).\n"
        ".TP\n\\fBPACK_KEY\\fR\n"
        "Stands in for \\fB\\-\\-key\\fR <\\fIKEY\\fR> of \\fBstore pack\\fR when the command line leaves it out (an "
        "empty value counts as unset).\n"
        ".TP\n\\fBPACK_TAR\\fR\n"
        "Stands in for \\fB\\-\\-tar\\fR of \\fBstore pack\\fR when the command line leaves it out (an empty value "
        "counts as unset).\n");
}

}  // namespace env_test

// The same on records: the entry names the variable, the member's type says
// how its value is read.
namespace env_records {

enum class Color { Auto, Always, Never };

// token is the one member with neither an initialiser nor a type that can stand for "nothing
// given", and a parse without it fails as a missing required argument. The optional and the vector
// may be left empty.
struct Cli {
    Color color = Color::Auto;
    std::string token;
    bool verbose = false;
    std::optional<std::uint32_t> jobs;
    std::vector<std::string> tags;
};

using namespace argot::records;
constexpr auto describe(For<Cli>) {
    // The value type comes from each member, so no type or list of words is declared here.
    // with_long renames only what is typed: the member is tags and the option is --tag.
    return command<Cli>("A tool", field(&Cli::color, option().with_env("TOOL_COLOR")),
                        field(&Cli::token, option().with_env("TOOL_TOKEN")),
                        field(&Cli::verbose, flag().with_env("TOOL_VERBOSE")),
                        field(&Cli::jobs, option().with_env("TOOL_JOBS")),
                        field(&Cli::tags, option().with_long("tag").with_env("TOOL_TAGS")));
}

}  // namespace env_records

namespace env_test {

TEST(Environment, RecordsTakeTheVariableByTheMembersType) {
    // Each member has its variable set, and each value needs a different reading: a word of the
    // enum, plain text, a flag's 1, a number and a list of one.
    const Variables variables{{{"TOOL_COLOR", "never"},
                               {"TOOL_TOKEN", "secret"},
                               {"TOOL_VERBOSE", "1"},
                               {"TOOL_JOBS", "4"},
                               {"TOOL_TAGS", "a"}}};
    const argot::Environment environment(variables);
    const auto from_env = argot::records::parse<env_records::Cli>({"tool"}, environment);
    ASSERT_TRUE(from_env.ok()) << from_env.error().debug();
    EXPECT_EQ(from_env.value().color, env_records::Color::Never);
    EXPECT_EQ(from_env.value().token, "secret");
    EXPECT_TRUE(from_env.value().verbose);
    EXPECT_EQ(from_env.value().jobs, 4u);
    EXPECT_EQ(from_env.value().tags, std::vector<std::string>{"a"});

    // The same environment is used again, and the line gives color, jobs and tag. token is not
    // typed, so this parse succeeds only because the variable still supplies it. The list holds
    // just "b": a value on the line replaces the variable's "a" and is not added to it.
    const auto from_line = argot::records::parse<env_records::Cli>(
        {"tool", "--color", "always", "--jobs", "2", "--tag", "b"}, environment);
    ASSERT_TRUE(from_line.ok()) << from_line.error().debug();
    EXPECT_EQ(from_line.value().color, env_records::Color::Always);
    EXPECT_EQ(from_line.value().jobs, 2u);
    EXPECT_EQ(from_line.value().tags, std::vector<std::string>{"b"});

    // Parsed without an environment, so the variables above are not seen and the required token is
    // missing.
    const auto none = argot::records::parse<env_records::Cli>({"tool"});
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().kind, ErrorKind::MissingRequiredArgument);

    // 99999999999 is a proper decimal number but larger than 4294967295, the most a std::uint32_t
    // holds. The limit in the message comes from the member's type, as no range is declared.
    const Variables too_many{{{"TOOL_TOKEN", "t"}, {"TOOL_JOBS", "99999999999"}}};
    const auto refused = argot::records::parse<env_records::Cli>({"tool"}, argot::Environment(too_many));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(),
              "invalid value '99999999999' for '--jobs <JOBS>' from the environment variable TOOL_JOBS: expected a "
              "decimal number from 0 to 4294967295");
}

// A delimited list splits its variable's value as it splits a word of the
// line, each piece checked on its own.
constexpr std::string_view arches[] = {"amd64", "arm64"};
// Append collects several values, and the delimiter lets one word or one variable supply them:
// "amd64,arm64" becomes two values, each checked against the list of choices.
constexpr Arg build_args[] = {
    Arg::option("arch").with_action(Action::Append).with_choices(arches).with_delimiter(',').with_env("TOOL_ARCH"),
};
constexpr Command plain_build{.name = "build", .args = build_args};
constexpr Command build = argot::indexed<plain_build>;

TEST(Environment, ADelimitedListSplitsTheVariable) {
    struct Split {
        std::string_view value;
        std::string_view outcome;  // the values, or the error's message
    };
    // Splitting does not skip an empty piece: "amd64,,arm64" has one between its commas and is
    // refused. A refusal quotes the whole variable and not the piece at fault, so 'amd64,sparc'
    // appears in full although only sparc is unknown.
    const Split cases[] = {
        {"amd64,arm64", "amd64;arm64;"},
        {"arm64", "arm64;"},
        {"amd64,,arm64",
         "invalid value 'amd64,,arm64' for '--arch <ARCH>' from the environment variable TOOL_ARCH: "
         "values separated by ',' must not be empty"},
        {"amd64,sparc",
         "invalid value 'amd64,sparc' for '--arch <ARCH>' from the environment variable TOOL_ARCH: "
         "expected one of 'amd64', 'arm64'"},
    };
    for (const Split& c : cases) {
        SCOPED_TRACE(c.value);
        const Variables variables{{{"TOOL_ARCH", std::string(c.value)}}};
        const std::string_view argv[] = {"build"};
        auto result = argot::parse(build, argv, argot::Environment(variables));
        // A case does not say whether it should parse; the outcome settles it. If "arm64" were
        // refused, its message would be compared with "arm64;" and the test would still fail.
        if (!result.ok()) {
            EXPECT_EQ(result.error().message(), c.outcome);
            continue;
        }
        std::string shown_values;
        // The semicolon after each value makes the number of pieces visible, so an unsplit
        // "amd64,arm64;" would not pass for "amd64;arm64;".
        for (const std::string& arch : result.value().take_all<std::string>("arch")) shown_values += arch + ";";
        EXPECT_EQ(shown_values, c.outcome);
    }
}

}  // namespace env_test
