// Each command's help shows its own texts, and the help listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "argot/text/style.hpp"
#include "argot/text/wrap.hpp"
#include "cli/parse_cli.hpp"

namespace {

using argot::Command;
using rook::cli::ErrorKind;
using Words = std::vector<std::string_view>;

// Builds the line shown in failure traces. The words leave out the program name, so an empty list
// gives "rook" and {"live", "-h"} gives "rook live -h".
std::string command_line(const Words& words) {
    std::string out = "rook";
    for (std::string_view w : words) out += " " + std::string(w);
    return out;
}

// Parses the words as if typed after "rook" and returns the message. Help arrives as an error
// result, so a successful parse is the unexpected case here. Both failures come back as text in
// parentheses, "(parsed)" or the error's debug line, so the caller's comparison fails and prints
// the cause. The words are taken by value, which leaves the caller's list without the inserted
// "rook".
std::string help_for(Words words, ErrorKind expected = ErrorKind::DisplayHelp) {
    words.insert(words.begin(), "rook");
    const auto result = rook::cli::parse_cli(std::span<const std::string_view>(words));
    if (result.ok()) return "(parsed)";
    if (result.error().kind != expected) return "(" + result.error().debug() + ")";
    return result.error().message();
}

// Blanks and line breaks as one blank: a text as it reads, however wrapped.
std::string as_it_reads(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // Skips a whole run of blanks and breaks at once, so "a  b\n   c" becomes "a b c". When
        // only blanks are left the search gives npos and the loop ends without adding a trailing
        // blank.
        const std::size_t start = text.find_first_not_of(" \n", at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it. The minimum turns npos into the text's size, which
        // also ends the loop.
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (!out.empty()) out += ' ';
        out += text.substr(start, end - start);
        at = end;
    }
    return out;
}

// Uses the library's own wrapping at its default width, so the expected text keeps up with a
// changed width or wrapping rule.
std::string wrapped(std::string_view about) {
    return argot::wrap_hanging(about, argot::default_width, argot::default_width, 0);
}

// Every command's help, hidden ones included, shows its own texts, wrapped:
// it starts with its about text (no long about is set) and carries each argument's help.
// The words themselves are the golden help pages' to check.
void expect_own_texts(const Command& command, const Words& path) {
    SCOPED_TRACE(command_line(path));
    // The copy keeps "--help" out of path, which the recursion below extends with subcommand
    // names.
    Words ask = path;
    ask.push_back("--help");
    const std::string shown = help_for(ask);
    // The added line break makes the about text end there. Without it, a page that ran on with
    // further words would pass too.
    EXPECT_TRUE(shown.starts_with(wrapped(command.about) + "\n")) << shown;
    for (const argot::Arg& arg : command.args) {
        // An empty text is found in every string, so the search would say nothing about an
        // argument without help.
        if (!arg.help.empty()) {
            EXPECT_NE(as_it_reads(shown).find(as_it_reads(arg.help)), std::string::npos) << arg.id;
        }
    }
    for (const Command* sub : command.subcommands) {
        // Each subcommand gets a fresh copy of the path, so siblings do not pile up: "live start"
        // is followed by "live stop", not by "live start stop".
        Words below = path;
        below.push_back(sub->name);
        expect_own_texts(*sub, below);
    }
}

TEST(Texts, EveryCommandsHelpShowsItsOwnTexts) {
    // The temporary tree lives until the end of this full expression, and so through the whole
    // recursion.
    expect_own_texts(rook::cli::build_command_tree(), {});
}

// The visible subcommands of a command in declaration order, then "help".
std::vector<std::string> visible_then_help(const Command& command) {
    std::vector<std::string> names;
    for (const Command* sub : command.subcommands) {
        if (!sub->hidden) names.emplace_back(sub->name);
    }
    // The loop sees declared subcommands only, so the listing's closing "help" entry is added by
    // hand.
    names.emplace_back("help");
    return names;
}

// The names in the "Commands:" section of a help text, in order.
std::vector<std::string> listed_commands(const std::string& help) {
    std::vector<std::string> names;
    // The leading line break makes the heading match only at the start of a line.
    const auto start = help.find("\nCommands:\n");
    if (start == std::string::npos) return names;
    // 11 is the length of the heading searched for: nine characters of "Commands:" and a line
    // break on either side.
    std::size_t at = start + 11;
    // The section ends at the first line that does not begin with two blanks, such as an empty
    // one.
    while (at < help.size() && help.compare(at, 2, "  ") == 0) {
        // In "  ring   Text" the first blank after the indent is at offset 6, giving the four
        // letters from offset 2. On a deeper indented line that blank is at offset 2 itself, so
        // the name would be empty.
        const auto name_end = help.find(' ', at + 2);
        // A description wrapped onto further lines starts no entry.
        if (name_end > at + 2) names.push_back(help.substr(at + 2, name_end - at - 2));
        at = help.find('\n', at) + 1;
    }
    return names;
}

TEST(Listing, RootListsItsVisibleCommandsInOrderThenHelp) {
    const Command root = rook::cli::build_command_tree();
    const std::vector<std::string> expected = visible_then_help(root);
    // The expected list holds the visible commands and "help". It is shorter than all commands
    // plus one only if at least one is hidden, without which this test would not exercise hiding.
    ASSERT_LT(expected.size(), root.subcommands.size() + 1);  // some are hidden
    const std::vector<std::pair<Words, ErrorKind>> asks = {
        {{"--help"}, ErrorKind::DisplayHelp},
        {{"-h"}, ErrorKind::DisplayHelp},
        {{"help"}, ErrorKind::DisplayHelp},
        {{}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
    };
    for (const auto& [words, kind] : asks) {
        SCOPED_TRACE(command_line(words));
        const std::string help = help_for(words, kind);
        EXPECT_EQ(listed_commands(help), expected) << help;
        EXPECT_NE(help.find("  list-working          List active working perches\n"), std::string::npos);
        // The word is accepted by "rook help deliver", which shows the page of "send", yet the
        // root page must not mention it.
        EXPECT_EQ(help.find("deliver"), std::string::npos);
        EXPECT_EQ(help.find("Hidden:"), std::string::npos);
        EXPECT_EQ(help.find("Deprecated:"), std::string::npos);
        EXPECT_NE(help.find("-V, --version"), std::string::npos);
    }
}

TEST(Listing, LiveListsEveryCommandInOrderThenHelp) {
    const Command root = rook::cli::build_command_tree();
    const auto live = std::find_if(root.subcommands.begin(), root.subcommands.end(),
                                   [](const Command* sub) { return sub->name == "live"; });
    // Stops the test before the end iterator would be dereferenced below.
    ASSERT_NE(live, root.subcommands.end());
    const std::vector<std::string> expected = visible_then_help(**live);
    ASSERT_EQ(expected.size(), (*live)->subcommands.size() + 1);  // none is hidden
    const std::vector<std::pair<Words, ErrorKind>> asks = {
        {{"live", "--help"}, ErrorKind::DisplayHelp},
        {{"live", "-h"}, ErrorKind::DisplayHelp},
        {{"live", "help"}, ErrorKind::DisplayHelp},
        {{"help", "live"}, ErrorKind::DisplayHelp},
        {{"live"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
    };
    for (const auto& [words, kind] : asks) {
        SCOPED_TRACE(command_line(words));
        const std::string help = help_for(words, kind);
        EXPECT_TRUE(help.starts_with("Live agent subcommands\n\nUsage: rook live <COMMAND>\n")) << help;
        EXPECT_EQ(listed_commands(help), expected) << help;
        EXPECT_EQ(help.find("--version"), std::string::npos);
    }
}

TEST(Listing, HelpOfOneCommandThroughEachRoute) {
    // The required <ID> is missing, yet help is shown. The page is first held against literal
    // text, then serves as the reference for the other routes.
    const std::string direct = help_for({"live", "start", "--help"});
    EXPECT_EQ(direct,
              "Start a live agent\n"
              "\n"
              "Usage: rook live start [OPTIONS] <ID>\n"
              "\n"
              "Arguments:\n"
              "  <ID>\n"
              "\n"
              "Options:\n"
              "      --period <PERIOD>\n"
              "  -h, --help             Print help\n");
    EXPECT_EQ(help_for({"live", "help", "start"}), direct);
    EXPECT_EQ(help_for({"help", "live", "start"}), direct);
    // Here "waffle" fills <ID>, and the help request still wins over running the command.
    EXPECT_EQ(help_for({"live", "start", "waffle", "-h"}), direct);

    EXPECT_EQ(help_for({"help", "deliver"}), help_for({"send", "--help"}));
    const std::string poll = help_for({"poll", "-h"});
    EXPECT_NE(poll.find("Usage: rook poll [OPTIONS] <ID> [MODE]\n"), std::string::npos) << poll;
    EXPECT_NE(poll.find("[default: 500]"), std::string::npos) << poll;
    EXPECT_NE(poll.find("[default: listen]"), std::string::npos) << poll;
    const std::string signoff = help_for({"live", "signoff", "--help"});
    EXPECT_NE(signoff.find("  -m, --message <MESSAGE>  Optional final commune message bundled with signoff\n"),
              std::string::npos)
        << signoff;
    const std::string alarm = help_for({"new-alarm", "--help"});
    EXPECT_NE(alarm.find("Usage: rook new-alarm [OPTIONS] <SELF_ID> <TIME_SPEC> [MESSAGE]...\n"), std::string::npos)
        << alarm;
}

}  // namespace
