// What help, usage, the man page and completions show of a command beyond
// its names: options that must be given, hidden arguments, long help for
// --help, headings, an after-help paragraph, a longer description, and the
// sentences the engine adds of its own.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/scripts.hpp"
#include "argot/decl/validate.hpp"
#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/parse/parser.hpp"

namespace help_detail_test {

using argot::Arg;
using argot::Command;
using argot::CommandPath;

// The long page below repeats these texts and their order, so a change here must be made there
// too. The widest entry sets the help column for each heading: "      --mirror <MIRROR>" is 23
// characters and two blanks follow, so help starts after 25, also for --tag and --force. The proxy
// option has no help, which shows that its line then ends without trailing blanks.
constexpr Arg install_args[] = {
    Arg::option("tag").make_required().with_help("Release to install"),
    Arg::flag("force", "force")
        .with_short('f')
        .with_help("Overwrite")
        .with_long_help("Overwrite files that exist, even those changed by hand"),
    Arg::option("mirror").under_heading("Network").with_help("Where to fetch from"),
    Arg::option("proxy").under_heading("Network"),
    Arg::flag("dump-state", "dump-state").hidden().with_help("For debugging"),
    Arg::positional("package").with_action(argot::Action::Append).make_required(),
};
// Both descriptions begin with "Install packages", so a test that tells them apart must also look
// at what follows. The line break and indent inside after_help reach the page as written.
constexpr Command install{.name = "install",
                          .about = "Install packages",
                          .long_about = "Install packages and what they depend on, from the mirror.",
                          .after_help = "Examples:\n  tool install --tag v2 curl",
                          .args = install_args};
constexpr const Command* tool_subs[] = {&install};
// Declared on the root, yet listed on install's page under a heading of their own. One help text
// ends with a full stop and the other does not, which the man page test needs: both must end up
// with exactly one before the added sentence.
constexpr Arg tool_args[] = {Arg::flag("verbose", "verbose").with_short('v').make_global().with_help("Say more"),
                             Arg::flag("quiet", "quiet").make_global().with_help("Say less.")};
constexpr Command tool{.name = "tool",
                       .about = "Keep packages",
                       .long_about = "Keep packages installed, current and out of the way.",
                       .args = tool_args,
                       .subcommands = tool_subs};
// A mistake in the tree stops the build here, before a test could fail for a less obvious reason.
static_assert(argot::check_tree<tool>());

// Help pages arrive the same way as user errors, as a failed parse whose error displays the page,
// so one helper serves both. The program's name goes in front because parse expects it as the
// first word.
argot::ParseError outcome(std::vector<std::string_view> words) {
    words.insert(words.begin(), "tool");
    auto result = argot::parse(tool, words);
    // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
    // that returns one. A parse that succeeds fails the test here, and the next line then returns
    // an empty error instead of asking the result for one it lacks.
    EXPECT_FALSE(result.ok());
    return result.ok() ? argot::ParseError{} : result.error();
}

std::string page_of(std::vector<std::string_view> words) {
    return outcome(std::move(words)).display();
}

TEST(HelpDetail, LongHelpForDoubleDashAndTheHelpCommandShortForH) {
    // Written out whole to pin the order of the sections, the blank lines between them and the
    // columns. Looking for fragments would miss an extra line, such as one for the hidden flag.
    const std::string long_page =
        "Install packages and what they depend on, from the mirror.\n"
        "\n"
        "Usage: tool install --tag <TAG> [OPTIONS] <PACKAGE>...\n"
        "\n"
        "Arguments:\n"
        "  <PACKAGE>...\n"
        "\n"
        "Options:\n"
        "      --tag <TAG>        Release to install [required]\n"
        "  -f, --force            Overwrite files that exist, even those changed by hand\n"
        "  -h, --help             Print help\n"
        "\n"
        "Network:\n"
        "      --mirror <MIRROR>  Where to fetch from\n"
        "      --proxy <PROXY>\n"
        "\n"
        "Global Options:\n"
        "  -v, --verbose          Say more\n"
        "      --quiet            Say less.\n"
        "\n"
        "Examples:\n"
        "  tool install --tag v2 curl\n";
    EXPECT_EQ(page_of({"install", "--help"}), long_page);
    EXPECT_EQ(page_of({"help", "install"}), long_page);

    const std::string short_page = page_of({"install", "-h"});
    // The two line breaks matter: the long description starts with the same two words, and only
    // the short one ends right after them.
    EXPECT_TRUE(short_page.starts_with("Install packages\n\n")) << short_page;
    // The line break right after "Overwrite" rules out the long help, which begins with that word
    // too.
    EXPECT_NE(short_page.find("  -f, --force            Overwrite\n"), std::string::npos) << short_page;
    // Where nothing long is declared, both forms are one page.
    EXPECT_EQ(page_of({"-h"}).substr(page_of({"-h"}).find("Usage:")),
              page_of({"--help"}).substr(page_of({"--help"}).find("Usage:")));
    EXPECT_TRUE(page_of({"-h"}).starts_with("Keep packages\n"));
    EXPECT_TRUE(page_of({"--help"}).starts_with("Keep packages installed,"));
}

TEST(HelpDetail, UsageHelpAndManPageAgreeOnWhatMustBeGiven) {
    // The word curl fills the package, so the tag is the one required argument left to report.
    const std::string error = outcome({"install", "curl"}).display();
    EXPECT_NE(error.find("the following required arguments were not provided:\n  --tag <TAG>"), std::string::npos);
    EXPECT_NE(error.find("Usage: tool install --tag <TAG> [OPTIONS] <PACKAGE>..."), std::string::npos) << error;

    const std::string man = argot::render_manpage(tool, {});
    // The man page writes hyphens as \- and sets names in bold and placeholders in italics, so the
    // usage line is matched in its escaped form, with each backslash doubled for C++.
    for (const std::string_view line : {
             "\\fBtool install\\fR \\fB\\-\\-tag\\fR <\\fITAG\\fR> [\\fIOPTIONS\\fR] <\\fIPACKAGE\\fR>...\n",
             "Release to install [required]\n",
         }) {
        EXPECT_NE(man.find(line), std::string::npos) << line << "\n" << man;
    }
    // A command whose only option must be given shows no [OPTIONS].
    static constexpr Arg only_tag[] = {Arg::option("tag").make_required()};
    // Static, because a constexpr command that refers to an array needs that array's address to be
    // a constant, which a plain local's is not.
    static constexpr Command tag_only{.name = "tag", .args = only_tag};
    EXPECT_EQ(argot::render_usage(CommandPath{&tag_only}), "Usage: tag --tag <TAG>");
}

TEST(HelpDetail, HiddenArgumentsAreParsedButShownNowhere) {
    const auto parsed =
        argot::parse(tool, std::vector<std::string_view>{"tool", "install", "--tag", "v", "--dump-state", "curl"});
    ASSERT_TRUE(parsed.ok()) << parsed.error().debug();

    // Nor offered as a similar name.
    EXPECT_EQ(outcome({"install", "--tag", "v", "--dump-stat", "x"}).tip(), "");

    // The man page and the scripts are rendered from the root, but they cover install as well, so
    // a leak of its hidden flag would show in them.
    const std::string shown[] = {page_of({"install", "--help"}),
                                 page_of({"install", "-h"}),
                                 argot::render_manpage(tool, {}),
                                 argot::render_completion(tool, argot::Shell::Bash),
                                 argot::render_completion(tool, argot::Shell::Zsh),
                                 argot::render_completion(tool, argot::Shell::Fish)};
    for (const std::string& text : shown) EXPECT_EQ(text.find("dump-state"), std::string::npos) << text;

    // A command whose only option is hidden shows no [OPTIONS].
    static constexpr Arg secret_only[] = {Arg::flag("trace", "trace").hidden()};
    static constexpr Command quiet{.name = "quiet", .args = secret_only};
    // Compare the tag command above: there the option moves into the usage line by name, here it
    // leaves no trace at all.
    EXPECT_EQ(argot::render_usage(CommandPath{&quiet}), "Usage: quiet");
}

TEST(HelpDetail, TheManPageDescribesAtLengthAndEndsItsSentences) {
    const std::string man = argot::render_manpage(tool, {});
    for (const std::string_view line : {
             ".SH NAME\ntool \\- Keep packages\n",
             ".SH DESCRIPTION\nKeep packages installed, current and out of the way.\n",
             "Say more. Accepted after any of its subcommands, too.\n",
             "Say less. Accepted after any of its subcommands, too.\n",
             "Install packages and what they depend on, from the mirror.\n",
             "Overwrite files that exist, even those changed by hand\n",
             ".PP\n.nf\nExamples:\n  tool install \\-\\-tag v2 curl\n.fi\n",
         }) {
        EXPECT_NE(man.find(line), std::string::npos) << line << "\n" << man;
    }

    // A full stop is added unless the text already ends its sentence, as "." and "?" do; a closing
    // bracket does not count as an end. Trailing blanks and line breaks go first, so "Trailing
    // blank \n" becomes "Trailing blank." before the next sentence. Empty text yields the second
    // sentence alone, with no blank or stop before it.
    const std::pair<std::string_view, std::string_view> joined[] = {
        {"Say more", "Say more. Then."},
        {"Say more.", "Say more. Then."},
        {"Really?", "Really? Then."},
        {"[default: 3]", "[default: 3]. Then."},
        {"Trailing blank \n", "Trailing blank. Then."},
        {"", "Then."},
    };
    for (const auto& [text, expected] : joined) EXPECT_EQ(argot::joined_sentences(text, "Then."), expected);
}

}  // namespace help_detail_test
