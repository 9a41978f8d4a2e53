// How the engine lays out and styles what people read: wrapping to a width,
// the two layouts of a help page, and the palette's roles.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/output/help.hpp"
#include "argot/error/messages.hpp"
#include "argot/parse/parser.hpp"
#include "argot/text/style.hpp"
#include "argot/text/wrap.hpp"

namespace {

using namespace argot;

constexpr Arg brew_args[] = {
    Arg::positional("leaves").make_required().with_help("Which leaves to steep, by name"),
    Arg::option("minutes").with_short('m').with_default("4").with_help("How long to steep them"),
    Arg::flag("milk", "milk"),
};
constexpr Command brew_cmd{.name = "brew", .about = "Brew a pot of tea for everyone who asks", .args = brew_args};
constexpr const Command* kettle_subs[] = {&brew_cmd};
constexpr Command kettle{.name = "kettle", .about = "Boils water", .version = "1.0", .subcommands = kettle_subs};

ParseError error_of(std::initializer_list<std::string_view> words) {
    const std::vector<std::string_view> argv = words;
    auto result = parse(kettle, argv);
    return result.ok() ? own_error(ErrorKind::Format, "(parsed)") : std::move(result).error();
}

TEST(Wrap, BreaksAtBlanksAndNeverInsideAWord) {
    struct Row {
        std::string_view text;
        std::size_t first, rest;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"one two three", 7, 7, {"one two", "three"}},
        {"one two three", 13, 13, {"one two three"}},
        {"one two three", 3, 9, {"one", "two three"}},
        {"  spaced   out  ", 20, 20, {"spaced out"}},
        {"unbreakable-word x", 5, 5, {"unbreakable-word", "x"}},
        {"a\nb c", 10, 10, {"a", "b c"}},
        {"a b", 0, 0, {"a", "b"}},
        {"wait [default: 500]", 10, 10, {"wait", "[default: 500]"}},
        {"[unclosed bracket", 10, 10, {"[unclosed", "bracket"}},
        // Cells, not bytes: five two-byte letters fill a line of five.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 x", 5, 5, {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "x"}},
    };
    for (const Row& row : rows) EXPECT_EQ(wrap(row.text, row.first, row.rest), row.lines) << row.text;
    EXPECT_EQ(wrap_hanging("one two three four", 9, 12, 4), "one two\n    three\n    four\n");
    // Written in place, the lines are wrap()'s, indented where they hold a
    // word: also a word of no width (a zero-width joiner), which takes no
    // blank before the next and no second indent.
    const std::string zero_width = "\xE2\x80\x8D";
    for (const Row& row : rows) {
        for (const std::string& text : {std::string(row.text), "a " + zero_width + " b\n\nc d", zero_width + " x"}) {
            std::string expected;
            bool first = true;
            for (const std::string& line : wrap(text, row.first, row.rest > 2 ? row.rest - 2 : 0)) {
                if (!first && !line.empty()) expected += "  ";
                expected += line + "\n";
                first = false;
            }
            std::string out = "kept";
            append_wrapped(out, text, row.first, row.rest, 2);
            EXPECT_EQ(out, "kept" + expected) << text;
        }
    }
}

TEST(HelpLayout, DescriptionsHangUnderTheirColumnWhileThereIsRoom) {
    const ParseError help = error_of({"kettle", "brew", "--help"});
    ASSERT_TRUE(help.page);
    EXPECT_EQ(help.display(Presentation{.width = 49}),
              "Brew a pot of tea for everyone who asks\n"
              "\n"
              "Usage: kettle brew [OPTIONS] <LEAVES>\n"
              "\n"
              "Arguments:\n"
              "  <LEAVES>                 Which leaves to steep,\n"
              "                           by name\n"
              "\n"
              "Options:\n"
              "  -m, --minutes <MINUTES>  How long to steep them\n"
              "                           [default: 4]\n"
              "      --milk\n"
              "  -h, --help               Print help\n");
    // Too little room beside the names: descriptions go under them.
    EXPECT_EQ(help.display(Presentation{.width = 30}),
              "Brew a pot of tea for everyone\n"
              "who asks\n"
              "\n"
              "Usage: kettle brew [OPTIONS]\n"
              "       <LEAVES>\n"
              "\n"
              "Arguments:\n"
              "  <LEAVES>\n"
              "          Which leaves to\n"
              "          steep, by name\n"
              "\n"
              "Options:\n"
              "  -m, --minutes <MINUTES>\n"
              "          How long to steep\n"
              "          them [default: 4]\n"
              "      --milk\n"
              "  -h, --help\n"
              "          Print help\n");
    // The message is the page as the plain default presentation lays it out.
    EXPECT_EQ(help.message(), help.display());
    EXPECT_EQ(help.message(), help.display(Presentation{}));
}

TEST(Style, RolesAreMarkedOnlyWhenAPaletteAsks) {
    const Presentation colour{.palette = ansi_palette};
    const std::string help = error_of({"kettle", "--help"}).display(colour);
    EXPECT_TRUE(help.starts_with("Boils water\n\n\x1b[1;4mUsage:\x1b[0m kettle [COMMAND]\n")) << help;
    EXPECT_NE(help.find("\n\x1b[1;4mCommands:\x1b[0m\n  \x1b[1mbrew\x1b[0m  "), std::string::npos) << help;
    EXPECT_NE(help.find("  \x1b[1m-V, --version\x1b[0m  Print version\n"), std::string::npos) << help;

    const ParseError tipped = error_of({"kettle", "brwe"});
    EXPECT_EQ(tipped.display(colour),
              "\x1b[1;31merror:\x1b[0m unrecognized subcommand 'brwe'\n"
              "\n"
              "  \x1b[32mtip:\x1b[0m a similar subcommand exists: '\x1b[32mbrew\x1b[0m'\n"
              "\n"
              "\x1b[1;4mUsage:\x1b[0m kettle [COMMAND]\n"
              "\n"
              "For more information, try '\x1b[1m--help\x1b[0m'.\n");
    // Plain, the same error reads as it always did, and no escape appears.
    const std::string plain = tipped.display();
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    EXPECT_TRUE(
        plain.starts_with("error: unrecognized subcommand 'brwe'\n\n  tip: a similar subcommand exists: 'brew'\n"))
        << plain;

    // A tip that ends in no quoted literal is shown as it is.
    ParseError untipped(ErrorKind::InvalidValue, Sentence::ValueRequired);
    untipped.args = {"--minutes <MINUTES>"};
    untipped.advice = {.advice = Advice::WhyNotValue, .refused = {.reason = Reason::Negative}};
    EXPECT_NE(untipped.display(colour).find("\x1b[32mtip:\x1b[0m negative numbers are not accepted\n"),
              std::string::npos);
    // Why the next word is no value: the last word it names is what to type.
    ParseError choice = untipped;
    choice.advice.refused = {.reason = Reason::NotChoice, .accepted = {"low", "high"}};
    EXPECT_NE(choice.display(colour).find("tip:\x1b[0m expected one of 'low', '\x1b[32mhigh\x1b[0m'\n"),
              std::string::npos)
        << choice.display(colour);
    EXPECT_EQ(choice.tip(), "expected one of 'low', 'high'");
}

// A program words with its own table: the sentences it replaced read its
// way, the words from outside are still escaped by the one rule, and the
// sentences it kept read as before.
TEST(Messages, ASwappedTableWordsTheErrorsShown) {
    Messages house = english;
    house.error_label = "problem:";
    house.unrecognized_subcommand = "no command {word} here";
    house.similar_subcommand = "perhaps {literal}?";
    house.more_information = "See '{help}'.";
    const Presentation presentation{.messages = &house};

    const ParseError unknown = error_of({"kettle", "tea\x1b[2J"});
    EXPECT_EQ(unknown.display(presentation),
              "problem: no command 'tea\\u{1b}[2J' here\n"
              "\n"
              "Usage: kettle [COMMAND]\n"
              "\n"
              "See '--help'.\n");
    const ParseError near = error_of({"kettle", "brwe"});
    EXPECT_NE(near.display(presentation).find("\n  tip: perhaps 'brew'?\n"), std::string::npos)
        << near.display(presentation);
    const std::string coloured = near.display(Presentation{.palette = ansi_palette, .messages = &house});
    EXPECT_NE(coloured.find("perhaps '\x1b[32mbrew\x1b[0m'?"), std::string::npos) << coloured;

    // Kept sentences, and the built-in table where none is given.
    const ParseError missing = error_of({"kettle", "brew"});
    EXPECT_TRUE(
        missing.display(presentation).starts_with("problem: the following required arguments were not provided:\n"));
    EXPECT_EQ(near.message(), "unrecognized subcommand 'brwe'");
    EXPECT_EQ(word_message(near, house), "no command 'brwe' here");
}

TEST(Style, UsageOfAnErrorWrapsToo) {
    const ParseError missing = error_of({"kettle", "brew"});
    const std::string narrow = missing.display(Presentation{.width = 28});
    EXPECT_NE(narrow.find("\nUsage: kettle brew [OPTIONS]\n       <LEAVES>\n"), std::string::npos) << narrow;
}

}  // namespace
