// A value that must be one of a few declared words, from the parse through
// every output that shows values.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/parser.hpp"

namespace {

using namespace argot;

// The expected messages, help and man page spell out these words in this order, so a word added,
// renamed or moved here changes the strings in the tests below as well.
constexpr std::string_view levels[] = {"low", "medium", "high"};
constexpr std::string_view shapes[] = {"round", "square"};
constexpr Arg paint_args[] = {
    Arg::positional("shape").with_choices(shapes).make_required(),
    Arg::option("level").with_choices(levels).with_default("medium").with_help("How much paint"),
};
constexpr Command paint{.name = "paint", .about = "Paint a shape", .args = paint_args};

// Puts the program's name in front, because parse takes a whole argv: {"round"} is parsed as
// "paint round". The vector ends with this call, but its views point at string literals, which
// outlive the result.
Result<Match> paint_line(std::initializer_list<std::string_view> words) {
    std::vector<std::string_view> argv{"paint"};
    argv.insert(argv.end(), words.begin(), words.end());
    return parse(paint, argv);
}

TEST(Choice, AcceptsADeclaredWordAsItsText) {
    auto given = paint_line({"square", "--level", "high"});
    ASSERT_TRUE(given.ok()) << given.error().debug();
    EXPECT_EQ(given.value().take_one<std::string>("shape"), "square");
    EXPECT_EQ(given.value().take_one<std::string>("level"), "high");

    // With no --level on the line, the default is read back through the same call as a typed word.
    auto defaulted = paint_line({"round"});
    ASSERT_TRUE(defaulted.ok()) << defaulted.error().debug();
    EXPECT_EQ(defaulted.value().take_one<std::string>("level"), "medium");
}

TEST(Choice, AnotherWordIsAValidationErrorWithTheNearestAsTip) {
    struct Case {
        // Braces initialise the list in place, so the array behind it lives as long as the table
        // of cases; a list stored from a temporary would dangle.
        std::initializer_list<std::string_view> words;
        std::string_view message;
        std::string_view tip;
    };
    const Case cases[] = {
        {{"round", "--level", "hihg"},
         "invalid value 'hihg' for '--level <LEVEL>': expected one of 'low', 'medium', 'high'",
         "a similar value exists: 'high'"},
        {{"Square"},
         "invalid value 'Square' for '<SHAPE>': expected one of 'round', 'square'",
         "a similar value exists: 'square'"},
        {{"round", "--level="}, "invalid value '' for '--level <LEVEL>': expected one of 'low', 'medium', 'high'", ""},
        // A word from outside is escaped in the message and in the tip.
        {{"squar\x1b[2J"},
         "invalid value 'squar\\u{1b}[2J' for '<SHAPE>': expected one of 'round', 'square'",
         "a similar value exists: 'square'"},
    };
    for (const Case& c : cases) {
        auto result = paint_line(c.words);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(kind_name(result.error().kind), kind_name(ErrorKind::ValueValidation));
        EXPECT_EQ(result.error().message(), c.message);
        // An empty tip means that no word is suggested, as for "--level=", whose empty value is
        // refused like an unknown word.
        EXPECT_EQ(result.error().tip(), c.tip);
    }
}

TEST(Choice, HelpAndManPageListThePossibleValues) {
    // The newline in the first pattern pins the list to the end of its line; the second also fixes
    // the order of help text, default and values.
    const std::string help = render_help(CommandPath{&paint});
    EXPECT_NE(help.find("[possible values: round, square]\n"), std::string::npos) << help;
    EXPECT_NE(help.find("How much paint [default: medium] [possible values: low, medium, high]"), std::string::npos)
        << help;

    const std::string page = render_manpage(paint, {});
    EXPECT_NE(page.find("[possible values: low, medium, high]"), std::string::npos) << page;
}

}  // namespace
