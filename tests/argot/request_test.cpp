// Completion answered by the program: what a toy tree offers at the cursor
// once the parser has read the words before it, what its value completers
// may and may not pass on, and the answer as the shells read it.
#include "argot/completion/request.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"

// Named: the engine's tests are compiled as one file, and their trees meet.
namespace request_test {

using namespace argot;
using completion::Answer;

// ---- the toy tree: `pkg` ---------------------------------------------------

// Values known when it runs: the packages, and what the words so far were.
std::vector<std::string> seen_before;
std::vector<Candidate> installed(std::string_view partial, std::span<const std::string_view> before) {
    seen_before.assign(before.begin(), before.end());
    seen_before.push_back("partial=" + std::string(partial));
    return {{"vim", "editor"}, {"vim-tiny", ""}, {"zsh", "shell\nwith a second line \x1b[31m"}};
}
std::vector<Candidate> fails(std::string_view, std::span<const std::string_view>) {
    throw std::runtime_error("the package database is locked");
}
std::vector<Candidate> unshowable(std::string_view, std::span<const std::string_view>) {
    return {{"two\nlines"}, {"esc\x1b[2J"}, {"bidi\u202e"}, {"bad\xff"}, {""}, {"fine word"}, {"東京"}};
}

constexpr std::string_view formats[] = {"json", "text"};
constexpr Arg install_args[] = {
    Arg::positional("package").with_action(Action::Append).make_required().with_completer(installed),
    Arg::flag("force", "force").with_short('f').conflicts_with("dry_run").with_help("Overwrite"),
    Arg::flag("dry_run", "dry-run"),
    Arg::option("format").with_choices(formats),
    Arg::option("log").with_type(ValueType::Path),
    Arg::option("mirror").with_action(Action::Append),
    Arg::option("from").with_completer(fails),
    Arg::option("odd").with_completer(unshowable),
};
constexpr std::string_view yes_members[] = {"yes", "no"};
constexpr ArgGroup remove_groups[] = {{.name = "answer", .members = yes_members, .multiple = false}};
constexpr Arg remove_args[] = {
    Arg::flag("yes", "yes"),
    Arg::flag("no", "no"),
    Arg::flag("verbose", "verbose").with_short('v'),  // hides the global of the same name
    Arg::positional("package").with_completer(installed),
};
constexpr std::string_view install_aliases[] = {"i"};
constexpr Command install{
    .name = "install", .about = "Install packages", .visible_aliases = install_aliases, .args = install_args};
constexpr Command remove_cmd{.name = "remove", .about = "Remove one", .args = remove_args, .groups = remove_groups};
constexpr Command secret{.name = "secret", .hidden = true};
constexpr const Command* pkg_commands[] = {&install, &remove_cmd, &secret};
constexpr Arg pkg_args[] = {
    Arg::flag("verbose", "verbose").with_short('v').counted().make_global().with_help("Say more"),
    Arg::flag("quiet", "quiet").with_short('q').make_global(),
    Arg::option("trace").with_choices(formats).make_global().hidden(),
};
constexpr Command pkg{.name = "pkg", .version = "1.0", .args = pkg_args, .subcommands = pkg_commands};

std::set<std::string> words_of(const Answer& answer) {
    std::set<std::string> out;
    for (const Candidate& candidate : answer.candidates) out.insert(candidate.word);
    return out;
}

TEST(Completing, OffersWhatTheParserWouldAcceptThere) {
    struct Case {
        std::initializer_list<std::string_view> words;  // the last under the cursor
        std::set<std::string> offered;
    };
    const Case cases[] = {
        // subcommands, a shown alias, help; nothing hidden
        {{""}, {"install", "i", "remove", "help"}},
        {{"re"}, {"remove"}},
        {{"s"}, {}},
        {{"help", ""}, {"install", "i", "remove"}},
        {{"help", "install", ""}, {}},
        // options of the command and the globals above it
        {{"-"}, {"--verbose", "-v", "--quiet", "-q", "--help", "-h", "--version", "-V"}},
        {{"install", "x", "--f"}, {"--force", "--format", "--from"}},
        // given already: gone, unless it repeats
        {{"install", "x", "--format", "json", "--mirror", "m", "-v", "--"},
         {"--force", "--dry-run", "--log", "--mirror", "--from", "--odd", "--verbose", "--quiet", "--help"}},
        {{"-q", "install", "x", "--q"}, {}},
        // in conflict with one given, or in a group that takes one: gone
        {{"install", "x", "-f", "--d"}, {}},
        {{"install", "x", "--dry-run", "--f"}, {"--format", "--from"}},
        {{"remove", "--yes", "--"}, {"--verbose", "--quiet", "--help"}},
        // a name of the command's own hides the global: offered once, and given once
        {{"remove", "--verbose", "-"}, {"--yes", "--no", "--quiet", "-q", "--help", "-h"}},
        // after --: only positionals
        {{"install", "--", "-"}, {}},
        {{"install", "--", "v"}, {"vim", "vim-tiny"}},
        // values: the completer's, a choice's, a joined one
        {{"install", "v"}, {"vim", "vim-tiny"}},
        {{"i", "vim", "z"}, {"zsh"}},
        {{"install", "x", "--format", ""}, {"json", "text"}},
        {{"install", "x", "--format=t"}, {"--format=text"}},
        {{"install", "x", "--mirror", ""}, {}},
        // a hidden argument: not offered, nor its values, even once typed
        {{"--tr"}, {}},
        {{"install", "x", "--trace=j"}, {}},
        {{"install", "x", "--trace", ""}, {}},
        // a word the parse refuses before the cursor is passed over
        {{"install", "--nope", "x", "--dry", "--for"}, {"--force", "--format"}},
        // words that lead nowhere offer nothing
        {{"nosuch", ""}, {}},
        {{"help", "nosuch", ""}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> words(c.words);
        EXPECT_EQ(words_of(completion::answer(pkg, words)), c.offered) << "after " << testing::PrintToString(words);
    }
}

TEST(Completing, DirectivesFollowTheValue) {
    const Answer path = completion::answer(pkg, {"install", "x", "--log", ""});
    EXPECT_TRUE(path.directives.files);
    EXPECT_TRUE(path.candidates.empty());
    EXPECT_TRUE(completion::answer(pkg, {"install", "x", "--format", ""}).directives.keep_order);
    EXPECT_FALSE(completion::answer(pkg, {"install", "x", "--"}).directives.files);
}

TEST(Completing, ACompleterGetsTheWordsAndNothingUnsafeGetsOut) {
    seen_before.clear();
    const Answer answer = completion::answer(pkg, {"-v", "install", "a b", ""});
    EXPECT_EQ(seen_before, (std::vector<std::string>{"-v", "install", "a b", "partial="}));
    ASSERT_EQ(answer.candidates.size(), 3u);
    EXPECT_EQ(answer.candidates[0].description, "editor");
    // One line, and no control character left to reach the terminal.
    EXPECT_EQ(answer.candidates[2].description, "shell with a second line [31m");

    // A completer that throws offers nothing, and the answer still comes.
    EXPECT_TRUE(completion::answer(pkg, {"install", "x", "--from", ""}).candidates.empty());
    // Words a shell cannot take as they are stay out; the rest stay in.
    EXPECT_EQ(words_of(completion::answer(pkg, {"install", "x", "--odd", ""})),
              (std::set<std::string>{"fine word", "東京"}));
}

TEST(Completing, TheAnswerAsTheShellsReadIt) {
    const Answer answer{.candidates = {{"json", "As JSON"}, {"a b", ""}},
                        .directives = {.files = true, .keep_order = true}};
    EXPECT_EQ(completion::render_answer(answer), "files keep-order\njson\tAs JSON\na b\n");
    EXPECT_EQ(completion::render_answer({}), "\n");
    EXPECT_EQ(completion::request_variable("rook"), "ROOK_COMPLETE");
    EXPECT_EQ(completion::request_variable("my-tool.exe"), "MY_TOOL_EXE_COMPLETE");
    EXPECT_EQ(completion::requesting_shell("powershell"), Shell::PowerShell);
    EXPECT_EQ(completion::requesting_shell("1"), std::nullopt);
}

// bash hands the words over as typed: read as bash would, expanding nothing.
TEST(Completing, BashWordsAreUnquotedAndNeverExpanded) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "plain"},
        {"The\\ Hobbit", "The Hobbit"},
        {"'it'\\''s'", "it's"},
        {"\"say \\\"hi\\\" \\$HOME \\x\"", "say \"hi\" $HOME \\x"},
        {"$HOME", "$HOME"},
        {"'$(touch x)'", "$(touch x)"},
        {"$'a\\nb\\x41\\101\\''", "a\nbAA'"},
        {"'open quote", "open quote"},
        {"\"open double", "open double"},
        {"trailing\\", "trailing"},
    };
    for (const auto& [typed, word] : cases) EXPECT_EQ(completion::unquote_bash(typed), word) << typed;

    const std::string bash =
        completion::answer_request(pkg, Shell::Bash, std::vector<std::string_view>{"install", "--format", "'j"});
    EXPECT_EQ(bash, "keep-order\njson\n");
}

}  // namespace request_test
