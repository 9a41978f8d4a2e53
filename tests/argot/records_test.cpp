// The record layer for a program that is not rook: a toy `stash` tool with two
// subcommands, described once; its tree, extraction, rendering and command
// lines all come from that description.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/completion/scripts.hpp"
#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/parse/parser.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/extract.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/path_member.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"

namespace stash {

// Tests build this record by position, as in Put{"-box", 3, 2, true, std::nullopt}, so reordering
// the members breaks them. The member types also decide what must be given: a plain text is
// required, an optional is not.
struct Put {
    std::string name;
    std::optional<std::uint64_t> size;
    // The description declares "1" as the default of --copies as well, so keep the two in step.
    std::uint32_t copies = 1;
    bool force = false;
    std::optional<std::filesystem::path> from;
    bool operator==(const Put&) const = default;
};
struct Drop {
    std::vector<std::string> names;
    bool operator==(const Drop&) const = default;
};
// The order of the alternatives is the order of the subcommands in the tree; the tests reach Put
// as subcommands[0] and Drop as subcommands[1].
struct Commands {
    using Variant = std::variant<Put, Drop>;
    Variant value;
    bool operator==(const Commands&) const = default;
};
// The command is held directly, not in an optional, so extraction from a match without a
// subcommand fails with MissingSubcommand. pile::Cli below shows the other choice.
struct Cli {
    Commands command;
    bool operator==(const Cli&) const = default;
};

using namespace argot::records;

// The unnamed For<Put> parameter carries just a type, which picks the overload. Each field ties a
// member pointer to its argument, and their order becomes the order of args in the tree: name is
// args[0], from is args[4]. It has to stay constexpr because the trees below are constants.
constexpr auto describe(For<Put>) {
    return command<Put>(
        "put", "Put", "Put an entry", field(&Put::name, positional("name")), field(&Put::size, option("size", "size")),
        field(&Put::copies, option("copies", "copies").with_default("1")),
        field(&Put::force, flag("force", "force").with_short('f')), field(&Put::from, option("from", "from")));
}
// The alias selects the command on the command line, but is_command_name knows the command by its
// own name, "drop", and not by "rm".
constexpr auto describe(For<Drop>) {
    return command<Drop>("drop", "Drop", "Drop entries", field(&Drop::names, positional("names"))).alias("rm");
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("stash", "Cli", "Keeps things", subcommands(&Cli::command, "command"))
        .with_version("0.1")
        .subcommand_required();
}

}  // namespace stash

// What a newcomer writes for a package tool: an enum member, a member
// initialiser, choices on a text member and a required list, each honoured.
namespace pkg {

enum class Color { Auto, Always, Never };
// One table serves both directions: parsing turns a word into its enumerator, debug and to_args
// turn it back. Help and error messages list the words in this order.
constexpr auto words(argot::records::For<Color>) {
    return std::array{std::pair{Color::Auto, "auto"}, std::pair{Color::Always, "always"},
                      std::pair{Color::Never, "never"}};
}

constexpr std::string_view channels[] = {"stable", "beta"};

// Aggregate order matters here too, since the tests fill the members by position.
struct Install {
    std::vector<std::string> packages;
    // No default is declared for --limit in the description; this initialiser supplies it, both in
    // the parsed record and as "[default: 20]" in the help.
    std::uint32_t limit = 20;
    Color color = Color::Auto;
    // The optional keeps "not given" apart from Color::Auto, so without --then the member stays
    // empty instead of taking a word as its default.
    std::optional<Color> then;
    std::string channel = "stable";
    std::vector<Color> also;
    bool operator==(const Install&) const = default;
};

using namespace argot::records;

// The positional is called "package" though the member is packages, and the described name is the
// one that debug prints and the usage line shows. make_required turns an empty list into a
// MissingRequiredArgument error.
constexpr auto describe(For<Install>) {
    return command<Install>("install", "Install", "Install packages",
                            field(&Install::packages, positional("package").make_required()),
                            field(&Install::limit, option("limit", "limit")),
                            field(&Install::color, option("color", "color").with_help("When to colour")),
                            field(&Install::then, option("then", "then")),
                            field(&Install::channel, option("channel", "channel").with_choices(channels)),
                            field(&Install::also, option("also", "also")));
}

// A record no compiler builds while compiling (a path member): its
// initialisers are read when the program runs, and mean what they mean in
// pkg::Install, read while compiling where the compiler can.
struct Fetch {
    std::filesystem::path into;
    std::string format = "table";
    std::uint64_t limit = 20;
    Color color = Color::Always;
    // Without an initialiser the text starts empty, which makes --name required although it is
    // written as an option; the usage line shows it outside [OPTIONS].
    std::string name;
    bool operator==(const Fetch&) const = default;
};

constexpr auto describe(For<Fetch>) {
    return command<Fetch>("fetch", "Fetch", "Fetch packages", field(&Fetch::into, positional("into")),
                          field(&Fetch::format, option("format", "format")),
                          field(&Fetch::limit, option("limit", "limit")),
                          field(&Fetch::color, option("color", "color")), field(&Fetch::name, option("name", "name")));
}

}  // namespace pkg

// A root whose subcommand may be left out.
namespace pile {

struct Show {
    std::string name;
    bool operator==(const Show&) const = default;
};
// An empty record still needs its own type: it is the alternative that tells "count" apart from
// "show".
struct Count {
    bool operator==(const Count&) const = default;
};
struct Commands {
    using Variant = std::variant<Show, Count>;
    Variant value;
    bool operator==(const Commands&) const = default;
};
struct Cli {
    // The optional is what lets a bare "pile" succeed, with the member left as nullopt.
    std::optional<Commands> command;
    bool operator==(const Cli&) const = default;
};

using namespace argot::records;

constexpr auto describe(For<Show>) {
    return command<Show>("show", "Show", "Show one", field(&Show::name, positional("name")));
}
constexpr auto describe(For<Count>) {
    return command<Count>("count", "Count", "Count them");
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("pile", "Cli", "Piles things", subcommands(&Cli::command, "command"));
}

}  // namespace pile

// Counted flags, one of them global, and a shown alias.
namespace pack {

struct List {
    std::uint32_t depth = 0;
    bool all = false;
    bool operator==(const List&) const = default;
};
// With a single alternative, a value-initialised Commands already holds List{}, so pack::Cli{0, 0,
// {}} renders as "pack list".
struct Commands {
    using Variant = std::variant<List>;
    Variant value;
    bool operator==(const Commands&) const = default;
};
struct Cli {
    // The narrow type is deliberate input for the saturation test: it holds at most 255, fewer
    // than the 300 flags given there.
    std::uint8_t verbose = 0;
    std::uint64_t loud = 0;
    Commands command;
    bool operator==(const Cli&) const = default;
};

using namespace argot::records;

constexpr auto describe(For<List>) {
    return command<List>("list", "List", "List entries",
                         field(&List::depth, flag("depth", "depth").with_short('d').counted()),
                         field(&List::all, flag("all", "all")))
        .visible_alias("ls");
}
// verbose is global, so it may stand before or after the subcommand and still counts into this
// record. loud is not, so it is refused after "list".
constexpr auto describe(For<Cli>) {
    return command<Cli>("pack", "Cli", "Packs things",
                        field(&Cli::verbose, flag("verbose", "verbose").with_short('v').counted().make_global()),
                        field(&Cli::loud, flag("loud", "loud").counted()), subcommands(&Cli::command, "command"));
}

}  // namespace pack

namespace {

// Being constexpr, the trees are a check in themselves: a description that cannot be evaluated
// while compiling stops the build.
constexpr argot::Command stash_tree = argot::records::CommandOf<stash::Cli>::command;
constexpr argot::Command pile_tree = argot::records::CommandOf<pile::Cli>::command;

// The first word is the program's own name, as in argv. The views are needed during the call; the
// records keep their text in std::string and path members.
argot::Result<stash::Cli> parse(std::initializer_list<std::string_view> words) {
    return argot::records::parse<stash::Cli>(words);
}

TEST(Records, TheTreeComesFromTheDescription) {
    ASSERT_EQ(stash_tree.subcommands.size(), 2u);
    const argot::Command& put = *stash_tree.subcommands[0];
    EXPECT_EQ(put.name, "put");
    ASSERT_EQ(put.args.size(), 5u);
    EXPECT_TRUE(put.args[0].required);   // a text member
    EXPECT_FALSE(put.args[1].required);  // an optional member
    EXPECT_FALSE(put.args[2].required);  // a member with a default
    // The remaining checks follow from member types: a bool gives SetTrue, a path gives
    // ValueType::Path and a vector gives Append, none of which the description spells out.
    EXPECT_EQ(put.args[3].action, argot::Action::SetTrue);
    EXPECT_EQ(put.args[4].type, argot::ValueType::Path);
    EXPECT_EQ(put.groups[0].name, "Put");
    EXPECT_EQ(stash_tree.subcommands[1]->args[0].action, argot::Action::Append);
    EXPECT_EQ(stash_tree.subcommands[1]->aliases[0], "rm");
}

TEST(Records, ValuesLandInTheirMembers) {
    // The size is 2^64 - 1, the largest value the member holds, so a detour through a signed or
    // floating type would show.
    const auto put = parse({"stash", "put", "box", "--size", "18446744073709551615", "-f", "--from", "a/b"});
    ASSERT_TRUE(put.ok()) << put.error().debug();
    const auto& record = std::get<stash::Put>(put.value().command.value);
    EXPECT_EQ(record.name, "box");
    EXPECT_EQ(record.size, 18446744073709551615u);
    EXPECT_EQ(record.copies, 1u);
    EXPECT_TRUE(record.force);
    EXPECT_EQ(record.from, std::filesystem::path("a/b"));

    // The alias "rm" must lead to the same Drop alternative as "drop" would, and the words must
    // keep their order.
    const auto drop = parse({"stash", "rm", "x", "y"});
    ASSERT_TRUE(drop.ok()) << drop.error().debug();
    EXPECT_EQ(std::get<stash::Drop>(drop.value().command.value).names, (std::vector<std::string>{"x", "y"}));
}

TEST(Records, RenderingAndCommandLinesComeFromTheDescription) {
    // The braces around Commands are left out: the Put goes straight into the variant inside it.
    const stash::Cli cli{stash::Put{"-box", 3, 2, true, std::nullopt}};
    // The rendering skips the Commands layer and shows the chosen record directly under command.
    // Optionals read as Some(3) or None.
    EXPECT_EQ(argot::records::debug(cli),
              "Cli { command: Put { name: \"-box\", size: Some(3), copies: 2, force: true, from: None } }");
    const argot::records::CommandLine line = argot::records::to_args(cli);
    // Options come before positionals, and the empty from is left out. The name starts with a
    // dash, so "--" must precede it; otherwise "-box" would be read as flags.
    EXPECT_EQ(line.argv, (std::vector<std::string>{"stash", "put", "--size=3", "--copies=2", "--force", "--", "-box"}));
    EXPECT_EQ(line.problem, std::nullopt);
    EXPECT_EQ(argot::records::debug(stash::Cli{stash::Drop{}}), "Cli { command: Drop { names: [] } }");
}

TEST(Records, ExtractionErrorsNameWhatIsMissing) {
    // Matches built by hand go around the parser's own checks, so these errors come from
    // extraction itself.
    argot::Match root(stash_tree);
    const auto none = argot::records::extract_record<stash::Cli>(root);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().kind, argot::ErrorKind::MissingSubcommand);

    argot::Match with_put(stash_tree);
    // The put match holds no values, yet the message names just "name": size, copies, force and
    // from can all do without one.
    with_put.set_subcommand("put", argot::Match(*stash_tree.subcommands[0]));
    const auto missing = argot::records::extract_record<stash::Cli>(with_put);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message(), "the following required argument was not provided: name");

    EXPECT_TRUE(argot::records::is_command_name<stash::Commands>("drop"));
    EXPECT_FALSE(argot::records::is_command_name<stash::Commands>("rm"));
}

constexpr argot::Command install_tree = argot::records::CommandOf<pkg::Install>::command;

// Puts the program name in front, so the cases list arguments alone. An empty list therefore still
// parses as the single word "install".
argot::Result<pkg::Install> install(std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> argv{"install"};
    argv.insert(argv.end(), words.begin(), words.end());
    return argot::records::parse<pkg::Install>(argv);
}

TEST(Records, WhatTheEntryAndTheMemberSayBothHold) {
    // Mixes "--color always" with "--then=never" to cover both spellings, and repeats --also to
    // see the values appended in order. --limit is left out, so 20 must come from the initialiser.
    const auto given = install(
        {"a", "b", "--color", "always", "--then=never", "--channel", "beta", "--also", "auto", "--also", "never"});
    ASSERT_TRUE(given.ok()) << given.error().debug();
    EXPECT_EQ(
        given.value(),
        (pkg::Install{
            {"a", "b"}, 20, pkg::Color::Always, pkg::Color::Never, "beta", {pkg::Color::Auto, pkg::Color::Never}}));

    // Member initialisers stand for what is not given.
    const auto bare = install({"a"});
    ASSERT_TRUE(bare.ok()) << bare.error().debug();
    EXPECT_EQ(bare.value(), (pkg::Install{{"a"}, 20, pkg::Color::Auto, std::nullopt, "stable", {}}));

    // An empty message means the text is not compared, while an empty tip means that no tip is
    // expected.
    struct Refused {
        // The arrays behind these lists live as long as refused because braces initialise the
        // aggregate directly. Assigning a list to this member later would leave it pointing at a
        // dead array.
        std::initializer_list<std::string_view> words;
        argot::ErrorKind kind;
        std::string_view message;
        std::string_view tip;
    };
    // "nightly" resembles neither channel and gets no tip; "alway" is one letter short of
    // "always". "Never" differs from "never" by case alone and is still refused, so enum words
    // match case exactly.
    const Refused refused[] = {
        // A required list takes one word or more.
        {{}, argot::ErrorKind::MissingRequiredArgument, "", ""},
        {{"a", "--channel", "nightly"},
         argot::ErrorKind::ValueValidation,
         "invalid value 'nightly' for '--channel <CHANNEL>': expected one of 'stable', 'beta'",
         ""},
        {{"a", "--color", "alway"},
         argot::ErrorKind::ValueValidation,
         "invalid value 'alway' for '--color <COLOR>': expected one of 'auto', 'always', 'never'",
         "a similar value exists: 'always'"},
        {{"a", "--also", "Never"},
         argot::ErrorKind::ValueValidation,
         "invalid value 'Never' for '--also <ALSO>': expected one of 'auto', 'always', 'never'",
         "a similar value exists: 'never'"},
    };
    for (const Refused& r : refused) {
        const auto result = install(r.words);
        ASSERT_FALSE(result.ok());
        // Comparing names instead of enumerators makes a failed check print readable words.
        EXPECT_EQ(argot::kind_name(result.error().kind), argot::kind_name(r.kind));
        if (!r.message.empty()) {
            EXPECT_EQ(result.error().message(), r.message);
        }
        EXPECT_EQ(result.error().tip(), r.tip);
    }
}

TEST(Records, InitialisersAndEnumWordsShowAsDeclaredOnesWould) {
    // Index 1 relies on the field order in describe: packages comes first, limit second.
    const argot::Arg& limit = install_tree.args[1];
    EXPECT_FALSE(limit.must_be_given());
    EXPECT_EQ(limit.default_word(), "20");
    EXPECT_TRUE(install_tree.args[0].must_be_given());

    const std::string help = argot::render_help(argot::CommandPath{&install_tree});
    // The fragments include the column padding. "--channel <CHANNEL>" has 19 characters and is
    // followed by two spaces, so the 15 characters of "--limit <LIMIT>" need six. A longer option
    // in Install would change this text.
    for (std::string_view line : {"Usage: install [OPTIONS] <PACKAGE>...", "--limit <LIMIT>      [default: 20]\n",
                                  "When to colour [default: auto] [possible values: auto, always, never]",
                                  "[default: stable] [possible values: stable, beta]"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
    const std::string page = argot::render_manpage(install_tree, {});
    EXPECT_NE(page.find("[default: 20]"), std::string::npos) << page;
    const std::string script = argot::render_completion(install_tree, argot::Shell::Bash);
    EXPECT_NE(script.find("auto always never"), std::string::npos);

    // Each member differs from its initialiser, so a value that was dropped or replaced by a
    // default would show in the output.
    const pkg::Install record{{"-x"}, 7, pkg::Color::Never, pkg::Color::Auto, "beta", {pkg::Color::Always}};
    // Enum values print as bare words and texts in quotes; the first label is "package", the
    // described name, not the member's.
    EXPECT_EQ(argot::records::debug(record),
              "Install { package: [\"-x\"], limit: 7, color: never, then: Some(auto), channel: \"beta\", also: "
              "[always] }");
    const argot::records::CommandLine line = argot::records::to_args(record);
    EXPECT_EQ(line.argv, (std::vector<std::string>{"install", "--limit=7", "--color=never", "--then=auto",
                                                   "--channel=beta", "--also=always", "--", "-x"}));
    EXPECT_EQ(line.problem, std::nullopt);
}

// The one call answers help, the version and the parser's errors as they are.
TEST(Records, OneCallFromWordsToRecord) {
    // Help and version requests come back through error() as well, so a caller has to look at the
    // kind before treating a result as a failure.
    EXPECT_EQ(parse({"stash", "--version"}).error().kind, argot::ErrorKind::DisplayVersion);
    EXPECT_EQ(parse({"stash", "drop", "--help"}).error().kind, argot::ErrorKind::DisplayHelp);
    const auto unknown = parse({"stash", "putt"});
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().kind, argot::ErrorKind::InvalidSubcommand);
    EXPECT_EQ(unknown.error().tip(), "a similar subcommand exists: 'put'") << unknown.error().debug();
    EXPECT_EQ(parse({"stash", "put"}).error().kind, argot::ErrorKind::MissingRequiredArgument);
}

TEST(Records, AnOptionalRootGroupHoldsACommandOnlyWhenOneIsNamed) {
    const auto none = argot::records::parse<pile::Cli>({"pile"});
    ASSERT_TRUE(none.ok()) << none.error().debug();
    EXPECT_EQ(none.value().command, std::nullopt);

    const auto show = argot::records::parse<pile::Cli>({"pile", "show", "x"});
    ASSERT_TRUE(show.ok()) << show.error().debug();
    // Comparing whole records checks both that the optional is filled and that it holds the right
    // alternative.
    EXPECT_EQ(show.value(), (pile::Cli{pile::Commands{pile::Show{"x"}}}));
    const auto count = argot::records::parse<pile::Cli>({"pile", "count"});
    ASSERT_TRUE(count.ok()) << count.error().debug();
    EXPECT_EQ(count.value(), (pile::Cli{pile::Commands{pile::Count{}}}));

    // Matches the parser does not make: a name of no command of the group
    // leaves the record without one and takes nothing; a named command's own
    // error comes back as it is.
    argot::Match unknown(pile_tree);
    unknown.set_subcommand("help", argot::Match(pile_tree));
    const auto left = argot::records::extract_record<pile::Cli>(unknown);
    ASSERT_TRUE(left.ok());
    EXPECT_EQ(left.value().command, std::nullopt);
    // The name is still there after extraction, so a caller can handle a subcommand that the
    // record does not know.
    EXPECT_EQ(unknown.subcommand_name(), "help");

    // A named command with a missing argument must stay an error; turning it into an empty
    // optional would hide the user's mistake.
    argot::Match empty_show(pile_tree);
    empty_show.set_subcommand("show", argot::Match(*pile_tree.subcommands[0]));
    const auto missing = argot::records::extract_record<pile::Cli>(empty_show);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, argot::ErrorKind::MissingRequiredArgument);
    EXPECT_EQ(missing.error().message(), "the following required argument was not provided: name");
}

constexpr argot::Command pack_tree = argot::records::CommandOf<pack::Cli>::command;

// Does parsing and extraction as two separate steps, where records::parse does both in one call,
// so these tests also cover the pair used by hand.
argot::Result<pack::Cli> parse_pack(std::span<const std::string_view> words) {
    auto matched = argot::parse(pack_tree, words);
    // The two Result types differ, so the error is moved out of the match result and wrapped anew;
    // extraction must not run without a match.
    if (!matched) return std::move(matched).error();
    return argot::records::extract_record<pack::Cli>(matched.value());
}
// Lets a test pass a braced list of words, then hands it on as a span. The span refers to the
// list's array, which lasts until the call is over.
argot::Result<pack::Cli> parse_pack(std::initializer_list<std::string_view> words) {
    return parse_pack(std::span<const std::string_view>(words.begin(), words.size()));
}

TEST(Records, CountedFlagsFillTheirMembersAndAGlobalItsOwnRecord) {
    struct Case {
        std::vector<std::string_view> words;
        unsigned verbose;
        std::uint64_t loud;
        std::uint32_t depth;
    };
    // In the third case "-dvd" is a cluster of d, v and d: depth becomes 2, and its v joins the
    // earlier "-v" and the later "--verbose" to make 3. The second case gives the global flag
    // after the subcommand and still fills the root record.
    const std::vector<Case> cases = {
        {{"pack", "-vv", "list"}, 2, 0, 0},
        {{"pack", "list", "-vv"}, 2, 0, 0},
        {{"pack", "-v", "ls", "-dvd", "--verbose"}, 3, 0, 2},
        {{"pack", "--loud", "--loud", "list", "--depth"}, 0, 2, 1},
        {{"pack", "list"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto cli = parse_pack(c.words);
        ASSERT_TRUE(cli.ok()) << cli.error().debug();
        EXPECT_EQ(cli.value().verbose, c.verbose);
        EXPECT_EQ(cli.value().loud, c.loud);
        EXPECT_EQ(std::get<pack::List>(cli.value().command.value).depth, c.depth);
    }
    // More than the member holds stays at its largest value.
    const std::string many = "-" + std::string(300, 'v');
    const auto full = parse_pack({"pack", many, "list"});
    ASSERT_TRUE(full.ok()) << full.error().debug();
    EXPECT_EQ(full.value().verbose, 255u);

    // loud belongs to the root and is not global, so the error says where the flag may stand
    // instead of just calling it unknown.
    const auto outer = parse_pack({"pack", "list", "--loud"});
    ASSERT_FALSE(outer.ok());
    EXPECT_EQ(outer.error().tip(), "'--loud' is an option of 'pack'; put it before 'list'");
}

TEST(Records, CountsRenderAsNumbersAndComeBackAsOftenAsCounted) {
    const pack::Cli cli{2, 3, pack::Commands{pack::List{1, true}}};
    EXPECT_EQ(argot::records::debug(cli), "Cli { verbose: 2, loud: 3, command: List { depth: 1, all: true } }");
    const argot::records::CommandLine line = argot::records::to_args(cli);
    // Counts are written as repeated flags: verbose has a short form and becomes "-vv", while loud
    // has none and appears three times. Root flags, the global one included, go before "list".
    EXPECT_EQ(line.argv,
              (std::vector<std::string>{"pack", "-vv", "--loud", "--loud", "--loud", "list", "-d", "--all"}));
    EXPECT_EQ(line.problem, std::nullopt);
    // These views point into line.argv, so line must outlive the parse. The round trip then has to
    // give back an equal record.
    const std::vector<std::string_view> words(line.argv.begin(), line.argv.end());
    const auto back = parse_pack(words);
    ASSERT_TRUE(back.ok()) << back.error().debug();
    EXPECT_EQ(back.value(), cli);

    // A count of zero writes no flag at all, and an unset bool is left out too.
    EXPECT_EQ(argot::records::to_args(pack::Cli{0, 0, {}}).argv, (std::vector<std::string>{"pack", "list"}));
    // Repeating the flag 2^40 times would take over a trillion words, so to_args reports a
    // problem. The shift needs the 64-bit operand, as 40 is more than the width of a usual int.
    EXPECT_TRUE(argot::records::to_args(pack::Cli{0, std::uint64_t{1} << 40, {}}).problem);
}

TEST(Records, AShownAliasSelectsAndIsListed) {
    EXPECT_EQ(pack_tree.subcommands[0]->visible_aliases.size(), 1u);
    // The help page is the message of the error that --help produces, which is why the test
    // expects a failed result and searches its text.
    const auto help = parse_pack({"pack", "--help"});
    ASSERT_FALSE(help.ok());
    EXPECT_NE(help.error().message().find(" List entries [aliases: ls]\n"), std::string::npos)
        << help.error().message();
    EXPECT_TRUE(parse_pack({"pack", "ls"}).ok());
}

TEST(Records, InitialisersReadWhenTheProgramRunsAreDefaultsAlike) {
    // The command itself is still a constant here, even though the defaults of this record are
    // read at run time.
    constexpr const argot::Command& fetch = argot::records::CommandOf<pkg::Fetch>::command;
    const std::string help = argot::render_help(argot::CommandPath{&fetch});
    // The padding follows the longest option again: "--format <FORMAT>" has 17 characters and two
    // spaces, "--limit <LIMIT>" has 15 and four.
    for (std::string_view line : {"Usage: fetch --name <NAME> [OPTIONS] <INTO>", "--format <FORMAT>  [default: table]",
                                  "--limit <LIMIT>    [default: 20]", "[default: always] [possible values: auto, "}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
    EXPECT_NE(argot::render_manpage(fetch, {}).find("[default: table]"), std::string::npos);

    // format, limit and color are not given, so each must arrive from its initialiser.
    const auto bare = argot::records::parse<pkg::Fetch>({"fetch", "dir", "--name", "x"});
    ASSERT_TRUE(bare.ok()) << bare.error().debug();
    EXPECT_EQ(bare.value(), (pkg::Fetch{"dir", "table", 20, pkg::Color::Always, "x"}));
    // Empty initially, a text is required, as where it is read while compiling.
    const auto missing = argot::records::parse<pkg::Fetch>({"fetch", "dir"});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, argot::ErrorKind::MissingRequiredArgument);
    // Values equal to their defaults, such as 20 and always, are written out all the same. "d"
    // does not start with a dash, so no "--" comes before it.
    EXPECT_EQ(argot::records::to_args(pkg::Fetch{"d", "csv", 20, pkg::Color::Always, "x"}).argv,
              (std::vector<std::string>{"fetch", "--format=csv", "--limit=20", "--color=always", "--name=x", "d"}));
}

}  // namespace
