// The built-in help and version entries, and what "must be given" means: the
// parser, help, usage and man page read one rule each, so they agree.
#include "argot/decl/builtins.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/parse/parser.hpp"

namespace {

using namespace argot;

// Puts the root's name first, in the place of the program name, so the tests list just the words a
// user would type after it.
Result<Match> parse_line(const Command& root, std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> argv{root.name};
    argv.insert(argv.end(), words.begin(), words.end());
    return parse(root, argv);
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A path of one command renders it as the root, with no parent names before it in the usage line.
std::string help_of(const Command& command) {
    return render_help(CommandPath{&command});
}

// ---- an argument required but with a default ---------------------------------

constexpr Arg serve_args[] = {Arg::positional("mode").make_required().with_default("listen")};
constexpr Command serve{.name = "serve", .about = "Serve", .args = serve_args};

// The argument is declared both required and with a default. Parsing no words must succeed and
// yield the default, and the three renderings must then show the argument in brackets, as
// optional.
TEST(MustBeGiven, ADefaultMakesARequiredArgumentOptionalEverywhere) {
    auto result = parse_line(serve, {});
    ASSERT_TRUE(result.ok()) << result.error().debug();
    EXPECT_EQ(result.value().take_one<std::string>("mode"), "listen");

    EXPECT_EQ(render_usage(CommandPath{&serve}), "Usage: serve [MODE]");
    EXPECT_NE(help_of(serve).find("\n  [MODE] "), std::string::npos) << help_of(serve);
    // The same usage in roff, where \fB and \fI set bold and italic and \fR goes back to roman;
    // the brackets stay outside the italics.
    const std::string page = render_manpage(serve, {});
    EXPECT_NE(page.find(".SH SYNOPSIS\n\\fBserve\\fR [\\fIMODE\\fR]\n"), std::string::npos) << page;
}

// ---- declared names come first ---------------------------------------------------

// `-h` is the host here, and `--version` a flag of the command's own; the
// built-ins keep the names that nobody took.
constexpr Arg dial_args[] = {
    Arg::option("host").with_short('h'),
    Arg::flag("version", "version").with_help("Dial the versioned endpoint"),
};
constexpr Command dial{.name = "dial", .about = "Dial", .version = "3.1", .args = dial_args};

// Both names of help taken: no built-in help flag at all.
constexpr Arg guide_args[] = {Arg::flag("help", "help").with_short('h').with_help("Ask for a guide")};
constexpr Command guide{.name = "guide", .about = "Guide", .args = guide_args};

// Covers one command that takes half of the names of each built-in flag, dial, and one that takes
// both names of help, guide.
TEST(Reachability, ADeclaredNameShadowsTheBuiltInFlagOfThatNameOnly) {
    auto host = parse_line(dial, {"-h", "example.org", "--version"});
    ASSERT_TRUE(host.ok()) << host.error().debug();
    EXPECT_EQ(host.value().take_one<std::string>("host"), "example.org");
    EXPECT_EQ(host.value().take_one<bool>("version"), true);

    // The names left over on dial, since -h and --version are its own. A request for help or
    // version comes back as an error result, so ok() is false although the user made no mistake.
    for (auto words : {std::initializer_list<std::string_view>{"--help"}, {"-V"}}) {
        auto shown = parse_line(dial, words);
        ASSERT_FALSE(shown.ok());
        EXPECT_TRUE(shown.error().is_display_request()) << shown.error().debug();
    }
    // Both spellings are now the same declared flag, so this is a plain repeat and not a request
    // for help. The message gives the long name even though the second word was -h.
    auto own = parse_line(guide, {"--help", "-h"});
    ASSERT_FALSE(own.ok());
    EXPECT_EQ(own.error().message(), "the argument '--help' cannot be used multiple times");

    // Compared whole to fix the order as well: declared options come first, then the built-ins,
    // each without the name it lost.
    EXPECT_EQ(help_of(dial),
              "Dial\n"
              "\n"
              "Usage: dial [OPTIONS]\n"
              "\n"
              "Options:\n"
              "  -h, --host <HOST>\n"
              "      --version      Dial the versioned endpoint\n"
              "      --help         Print help\n"
              "  -V                 Print version\n");
    // The one hit is the declared --help. A built-in line would add its own --help and the words
    // "Print help", making three.
    EXPECT_EQ(occurrences(help_of(guide), "help"), 1u) << help_of(guide);

    // Roff writes each hyphen of an option as \-, so the search text has to carry the backslashes
    // too.
    const std::string page = render_manpage(dial, {});
    EXPECT_EQ(occurrences(page, "\\-\\-help"), 1u) << page;
    EXPECT_NE(page.find(".TP\n\\fB\\-V\\fR\nPrint version\n"), std::string::npos) << page;
}

// The bare command still answers help and version flags, but these alone do not earn an [OPTIONS]
// in its usage. The flag of guide does, even under the name help, because it is a declared
// argument.
TEST(Reachability, OnlyFlagsThatAnswerAtOnceLeaveOutOptionsFromUsage) {
    static constexpr Command bare{.name = "bare", .version = "1"};
    EXPECT_EQ(render_usage(CommandPath{&bare}), "Usage: bare");
    EXPECT_EQ(render_usage(CommandPath{&guide}), "Usage: guide [OPTIONS]");
}

// A subcommand or alias named `help` takes the place of the built-in one.
constexpr Command own_help{.name = "help", .about = "Our own help"};
constexpr Command other{.name = "other", .about = "Another"};
constexpr const Command* desk_subs[] = {&own_help, &other};
// Here the subcommand's own name is help; in bench it is an alias of assist. The two must displace
// the built-in one alike.
constexpr Command desk{.name = "desk", .subcommands = desk_subs};

constexpr std::string_view assist_aliases[] = {"help"};
constexpr Command assist{.name = "assist", .about = "Assist", .aliases = assist_aliases};
constexpr const Command* bench_subs[] = {&assist, &other};
constexpr Command bench{.name = "bench", .subcommands = bench_subs};

TEST(Reachability, ADeclaredHelpSubcommandIsTheOnlyOne) {
    auto own = parse_line(desk, {"help"});
    ASSERT_TRUE(own.ok()) << own.error().debug();
    EXPECT_EQ(own.value().subcommand_name(), "help");
    auto aliased = parse_line(bench, {"help"});
    ASSERT_TRUE(aliased.ok()) << aliased.error().debug();
    // The match reports the declared name, not the alias that was typed.
    EXPECT_EQ(aliased.value().subcommand_name(), "assist");

    // The line break and two spaces tie the search to the start of a row in the list, so help
    // inside a description does not count.
    EXPECT_EQ(occurrences(help_of(desk), "\n  help "), 1u) << help_of(desk);
    EXPECT_EQ(occurrences(help_of(desk), "Our own help\n"), 1u) << help_of(desk);
    // The word help belongs to assist here, so no row of its own may start with it.
    EXPECT_EQ(occurrences(help_of(bench), "\n  help "), 0u) << help_of(bench);

    EXPECT_EQ(occurrences(render_manpage(desk, {}), "\\fBdesk help\\fR"), 1u);
    EXPECT_EQ(occurrences(render_manpage(bench, {}), "\\fBbench help\\fR"), 0u);

    // Asks the shared rule directly. The answer is no when a subcommand or alias takes the name
    // and when there are no subcommands, and yes for loose, which has one subcommand and leaves
    // the name free.
    EXPECT_FALSE(offers_help_subcommand(desk));
    EXPECT_FALSE(offers_help_subcommand(bench));
    EXPECT_FALSE(offers_help_subcommand(serve));  // no subcommands to name
    // Static, because a constexpr command that refers to this array needs an address fixed at
    // compile time.
    static constexpr const Command* loose_subs[] = {&other};
    static constexpr Command loose{.name = "loose", .subcommands = loose_subs};
    EXPECT_TRUE(offers_help_subcommand(loose));
}

}  // namespace
