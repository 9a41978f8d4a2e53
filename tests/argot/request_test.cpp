// Completion answered by the program: what a toy tree offers at the cursor
// once the parser has read the words before it, what its value completers
// may and may not pass on, and the answer as the shells read it.
#include "argot/completion/request.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/completion/context.hpp"
#include "argot/decl/decl.hpp"
#include "argot/parse/environment.hpp"
#include "argot/records/context.hpp"
#include "argot/records/tree.hpp"

// Named: the engine's tests are compiled as one file, and their trees meet.
namespace request_test {

using namespace argot;
using completion::Answer;

// ---- the toy tree: `pkg` ---------------------------------------------------

// Values known when it runs: the packages, and what the words so far were,
// through the form that is handed only the words.
std::vector<std::string> seen_before;
std::vector<Candidate> installed(std::string_view partial, std::span<const std::string_view> before) {
    seen_before.assign(before.begin(), before.end());
    seen_before.push_back("partial=" + std::string(partial));
    return {{"vim", "editor"}, {"vim-tiny", ""}, {"zsh", "shell\nwith a second line \x1b[31m"}};
}
std::vector<Candidate> fails(const CompletionContext&) {
    throw std::runtime_error("the package database is locked");
}
std::vector<Candidate> unshowable(const CompletionContext&) {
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

// ---- what a completer is handed ---------------------------------------------

// `srv` on records: what its completer read from its context, as one line.
struct Get {
    bool force = false;
    std::string name;
};
struct Srv {
    std::optional<std::string> root;
    std::uint32_t depth = 3;
    std::uint8_t verbose = 0;
    std::vector<std::string> tag;
    std::variant<Get> command;
};
// Declared before the descriptions that name it, defined after them: its
// reads of the record need them.
std::vector<Candidate> records_what_it_sees(const CompletionContext& context);

using namespace argot::records;
constexpr auto describe(For<Get>) {
    return command<Get>("Fetch one", field(&Get::force, flag()),
                        field(&Get::name, positional().make_required().with_completer(records_what_it_sees)));
}
constexpr auto describe(For<Srv>) {
    return command<Srv>("Serve", field(&Srv::root, option().with_env("SRV_ROOT").with_completer(records_what_it_sees)),
                        field(&Srv::depth, option()),
                        field(&Srv::verbose, flag().with_short('v').counted().make_global()),
                        field(&Srv::tag, option()), subcommands(&Srv::command));
}

std::string context_seen;
std::vector<Candidate> records_what_it_sees(const CompletionContext& context) {
    const auto or_none = [](const auto& value, auto shown) { return value ? shown(*value) : std::string("-"); };
    const auto joined = [](const std::vector<std::string>& words) {
        std::string out;
        for (const std::string& word : words) out += (out.empty() ? "" : ",") + word;
        return out;
    };
    const auto number = [](auto n) { return std::to_string(n); };
    context_seen =
        "root=" + context.value(&Srv::root).value_or("-") + " depth=" + or_none(context.value(&Srv::depth), number) +
        " verbose=" + or_none(context.value(&Srv::verbose), number) +
        " tags=" + or_none(context.value(&Srv::tag), joined) +
        " force=" + or_none(context.value(&Get::force), [](bool on) { return std::string(on ? "yes" : "no"); }) +
        " partial=" + std::string(context.partial()) + " variable=" + context.variable("SRV_ROOT").value_or("-");
    return {};
}

// A completer sees each value as a parse of the words before the cursor
// would: the line, then the variable, then the default; nothing from a
// command not yet on the line, nor the word being typed; and a line too
// broken to parse still completes.
TEST(Completing, ACompleterSeesTheValuesBeforeTheCursorTyped) {
    struct Case {
        std::initializer_list<std::string_view> words;
        std::map<std::string, std::string, std::less<>> variables;
        std::string seen;
    };
    const Case cases[] = {
        {{"--root", "/line", "get", ""},
         {{"SRV_ROOT", "/env"}},
         "root=/line depth=3 verbose=0 tags=- force=no partial= variable=/env"},
        {{"get", ""}, {{"SRV_ROOT", "/env"}}, "root=/env depth=3 verbose=0 tags=- force=no partial= variable=/env"},
        {{"get", "x"}, {}, "root=- depth=3 verbose=0 tags=- force=no partial=x variable=-"},
        {{"--depth", "7", "-vv", "--tag", "a", "--tag", "b", "get", "--force", "-v", ""},
         {},
         "root=- depth=7 verbose=3 tags=a,b force=yes partial= variable=-"},
        // refused, unknown, repeated, a required value missing: passed over
        {{"--depth", "x", "--nope", "get", "--force", "--force", "--depth", ""},
         {},
         "root=- depth=3 verbose=0 tags=- force=yes partial= variable=-"},
        // the value being typed is no value yet; `get` is not on the line
        {{"--depth", "5", "--root", "/half"},
         {{"SRV_ROOT", "/env"}},
         "root=/env depth=5 verbose=0 tags=- force=- partial=/half variable=/env"},
        {{"--root=/half"}, {}, "root=- depth=3 verbose=0 tags=- force=- partial=/half variable=-"},
    };
    for (const Case& c : cases) {
        const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            const auto found = c.variables.find(name);
            if (found == c.variables.end()) return std::nullopt;
            return found->second;
        };
        context_seen = "not asked";
        const std::vector<std::string_view> words(c.words);
        (void)completion::answer(CommandOf<Srv>::command, words, Environment(lookup));
        EXPECT_EQ(context_seen, c.seen) << testing::PrintToString(words);
    }
}

// On a tree written by hand, an argument is read through its ArgRef. A read
// that cannot be right is the program's fault: not taken for a completer
// that offers nothing.
std::vector<Candidate> on_the_mirror(const CompletionContext& context);
std::vector<Candidate> misreads(const CompletionContext&) {
    throw ProgrammingError("argot: programming error: a completer read what no field describes");
}
constexpr Arg fetch_args[] = {
    Arg::option("mirror").with_env("FETCH_MIRROR").with_default("main"),
    Arg::option("bug").with_completer(misreads),
    Arg::positional("file").with_completer(on_the_mirror),
};
constexpr Command fetch{.name = "fetch", .args = fetch_args};
constexpr ArgRef<std::string> fetch_mirror{fetch, "mirror"};
std::vector<Candidate> on_the_mirror(const CompletionContext& context) {
    return {{*context.value(fetch_mirror) + "/notes.txt"}};
}

TEST(Completing, ACompleterReadsAnArgumentOfAHandWrittenTree) {
    const auto us = [](std::string_view name) -> std::optional<std::string> {
        if (name == "FETCH_MIRROR") return "us";
        return std::nullopt;
    };
    EXPECT_EQ(words_of(completion::answer(fetch, {"--mirror", "eu", ""}, Environment(us))),
              std::set<std::string>{"eu/notes.txt"});
    EXPECT_EQ(words_of(completion::answer(fetch, {""}, Environment(us))), std::set<std::string>{"us/notes.txt"});
    EXPECT_EQ(words_of(completion::answer(fetch, {""})), std::set<std::string>{"main/notes.txt"});
    EXPECT_THROW((void)completion::answer(fetch, {"--bug", ""}), ProgrammingError);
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
