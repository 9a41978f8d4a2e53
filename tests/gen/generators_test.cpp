#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "argot/completion/scripts.hpp"
#include "argot/output/manpage.hpp"

namespace {

using argot::Command;

TEST(RoffEscape, PrintsEveryCharacterAsGiven) {
    struct Case {
        std::string_view text;
        std::string_view roff;
    };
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
const Command* const looping_subs[] = {&looping, nullptr};
const Command looping{.name = "loop", .about = "Contains itself", .subcommands = looping_subs};

TEST(Generators, EndOnCyclicTreeAndNullEntries) {
    for (const auto shell : {argot::Shell::Bash, argot::Shell::Zsh, argot::Shell::Fish, argot::Shell::PowerShell}) {
        EXPECT_NE(argot::render_completion(looping, shell).find("loop"), std::string::npos);
    }
    const std::string page = argot::render_manpage(looping, {});
    EXPECT_NE(page.find(".SH \"COMMANDS\""), std::string::npos);
    EXPECT_EQ(page.find("loop loop"), std::string::npos);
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
