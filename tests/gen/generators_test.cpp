/*
 * Checks the generators on small trees built here as constants, without running a shell or a man
 * page viewer. Escaping is compared text by text, and whole scripts and pages are only searched
 * for telling substrings. The completion model, built from a tree of its own, is compared option
 * by option, so an error in what rules out what shows there rather than inside a generated script.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "argot/completion/model.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/output/manpage.hpp"

namespace {

using argot::Command;

TEST(RoffEscape, PrintsEveryCharacterAsGiven) {
    struct Case {
        std::string_view text;
        std::string_view roff;
    };
    // A backslash becomes \e, so the \fB in the second case prints as text and does not switch the
    // font. A dot is guarded with \& at the start only, which is why a.b stays as it is. Newline,
    // tab and the control byte each turn into one space, and a byte that is not UTF-8 into U+FFFD.
    const Case cases[] = {
        {"plain text, (with) <angles> and \"quotes\"", "plain text, (with) <angles> and \"quotes\""},
        {"back\\slash \\fB", "back\\eslash \\efB"},
        {"--message-file", "\\-\\-message\\-file"},
        {"it's `code`", "it\\(aqs \\(gacode\\(ga"},
        {"a \u2014 b \u2013 c", "a \\(em b \\(en c"},
        {"caf\u00e9 \U0001F426", "caf\\[u00E9] \\[u1F426]"},
        {"bad\xff byte", "bad\\[uFFFD] byte"},
        {"line\nbreak\ttab\x01", "line break tab "},
        {".TH looks like a request", "\\&.TH looks like a request"},
        {"a.b", "a.b"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(argot::roff_escape(c.text), c.roff) << c.text;
}

// A tree is plain data, so it can be wrong: a command below itself, or a
// null entry. The generators must still end.
extern const Command looping;
// The array needs the address of a command defined after it, hence the extern declaration above.
const Command* const looping_subs[] = {&looping, nullptr};
const Command looping{.name = "loop", .about = "Contains itself", .subcommands = looping_subs};

TEST(Generators, EndOnCyclicTreeAndNullEntries) {
    for (const auto shell : {argot::Shell::Bash, argot::Shell::Zsh, argot::Shell::Fish, argot::Shell::PowerShell}) {
        EXPECT_NE(argot::render_completion(looping, shell).find("loop"), std::string::npos);
    }
    // The page still gets its list of commands, but the command is not shown again below itself.
    const std::string page = argot::render_manpage(looping, {});
    EXPECT_NE(page.find(".SH \"COMMANDS\""), std::string::npos);
    EXPECT_EQ(page.find("loop loop"), std::string::npos);
}

// What giving an option rules out, as every static script reads it: itself
// unless it repeats, what it conflicts with either way, and the other members
// of a group that takes one; a global keeps its key below its command.
constexpr std::string_view marks_one_mode[] = {"force", "dry_run"};
constexpr argot::ArgGroup marks_install_groups[] = {{.name = "mode", .members = marks_one_mode, .multiple = false}};
constexpr argot::Arg marks_install_args[] = {
    argot::Arg::flag("force", "force"),
    argot::Arg::flag("dry_run", "dry-run").with_short('n'),
    argot::Arg::flag("all", "all"),
    argot::Arg::flag("offline", "offline").conflicts_with("all"),
    argot::Arg::option("tag").with_action(argot::Action::Append),
};
constexpr Command marks_install{.name = "install", .args = marks_install_args, .groups = marks_install_groups};
constexpr const Command* marks_subs[] = {&marks_install};
constexpr argot::Arg marks_root_args[] = {
    argot::Arg::flag("verbose", "verbose").with_short('v').counted().make_global(),
    argot::Arg::option("color").make_global(),
};
constexpr Command marks_root{.name = "tool", .args = marks_root_args, .subcommands = marks_subs};

// A mark is the index of a node followed by the long name. Node 0 is the root and node 1 is
// install, so 1--force belongs to install and 0--color to the root, though it is looked up from
// install.
TEST(CompletionModel, GivingAnOptionMarksWhatCanNoLongerBeGiven) {
    const argot::completion::Model model = argot::completion::build_model(marks_root);
    const auto marks_of = [&](std::size_t node, std::string_view name) {
        for (const argot::completion::Option& option : model.nodes.at(node).options) {
            if (option.long_name == name) return option.marks;
        }
        // Without this failure a missing option would pass wherever no marks are expected.
        ADD_FAILURE() << "no option " << name;
        return std::vector<std::string>{};
    };
    using Marks = std::vector<std::string>;
    EXPECT_EQ(marks_of(1, "--force"), (Marks{"1--force", "1--dry-run"}));
    EXPECT_EQ(marks_of(1, "--dry-run"), (Marks{"1--dry-run", "1--force"}));
    EXPECT_EQ(marks_of(1, "--all"), (Marks{"1--all", "1--offline"}));
    EXPECT_EQ(marks_of(1, "--offline"), (Marks{"1--offline", "1--all"}));
    EXPECT_EQ(marks_of(1, "--tag"), Marks{});
    EXPECT_EQ(marks_of(1, "--verbose"), Marks{});
    EXPECT_EQ(marks_of(1, "--color"), Marks{"0--color"});
}

TEST(Generators, ShellNames) {
    EXPECT_EQ(argot::shell_named("bash"), argot::Shell::Bash);
    EXPECT_EQ(argot::shell_named("zsh"), argot::Shell::Zsh);
    EXPECT_EQ(argot::shell_named("fish"), argot::Shell::Fish);
    EXPECT_EQ(argot::shell_named("powershell"), argot::Shell::PowerShell);
    EXPECT_FALSE(argot::shell_named("Bash"));
    EXPECT_FALSE(argot::shell_named(""));
}

}  // namespace
