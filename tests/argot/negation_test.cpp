// Negatable flags: `--no-force` sets back what `--force` set, the last one
// given winning; negated, a flag counts as not given for every rule. On a
// tree written by hand and on records, with help, usage, completion and the
// way back to words.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/model.hpp"
#include "argot/completion/request.hpp"
#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/decl/validate.hpp"
#include "argot/output/help.hpp"
#include "argot/output/manpage.hpp"
#include "argot/output/usage.hpp"
#include "argot/parse/parser.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"

namespace negation_test {

using namespace argot;

// Each flag has its part in the cases: color is on by default, dry_run and sign carry a rule that
// a negated flag must not trigger, and quiet is not negatable, so that "--no-quiet" stays unknown
// and a repeated "--quiet" stays an error.
constexpr Arg build_args[] = {
    Arg::flag("force", "force").with_short('f').make_negatable().with_help("Overwrite"),
    Arg::flag("color", "color").make_negatable().with_default("true").with_help("Colour the output"),
    Arg::flag("dry_run", "dry-run").conflicts_with("force"),
    Arg::flag("sign", "sign").make_negatable().requires_arg("key"),
    Arg::option("key"),
    Arg::flag("quiet", "quiet"),
};
constexpr Command plain_build{.name = "build", .about = "Build it", .args = build_args};
constexpr const Command* tool_commands[] = {&plain_build};
// Negatable and global at once: both --verbose and --no-verbose have to work after "build" as
// well.
constexpr Arg tool_args[] = {Arg::flag("verbose", "verbose").make_negatable().make_global()};
constexpr Command plain_tool{.name = "tool", .args = tool_args, .subcommands = tool_commands};
constexpr const Command& tool = indexed<plain_tool>;

// The initialisers repeat the tree's defaults, color on and force off, so the row without words
// checks what a parse gives when nothing is said. In an error row the two values are only there to
// reach the message; they are not compared.
struct Case {
    std::vector<std::string_view> words;  // after "tool build"
    bool force = false;
    bool color = true;
    std::string_view error{};  // the message's start; empty: parsed
};

// clang-format off
const Case cases[] = {
    {{}},
    {{"--force"}, true},
    {{"--force", "--no-force"}, false},
    {{"--no-force", "--force"}, true},
    {{"-f", "--no-force"}, false},
    {{"--no-force", "-f", "--force"}, true},  // given again: no "used twice"
    {{"--no-color"}, false, false},
    {{"--no-color", "--color"}, false, true},
    {{"--color", "--no-color", "--no-color"}, false, false},
    // Negated, it is not given: no conflict, no requirement.
    {{"--no-force", "--dry-run"}, false},
    {{"--force", "--no-force", "--dry-run"}, false},
    {{"--no-sign"}, false},
    {{"--force", "--dry-run"}, false, true, "the argument '--dry-run' cannot be used with '--force'"},
    {{"--no-sign", "--sign"}, false, true, "the argument '--sign' requires '--key <KEY>'"},
    {{"--no-force=yes"}, false, true, "unexpected value 'yes' for '--no-force' found"},
    {{"--no-quiet"}, false, true, "unexpected argument '--no-quiet' found"},
    {{"--no-"}, false, true, "unexpected argument '--no-' found"},
    {{"--quiet", "--quiet"}, false, true, "the argument '--quiet' cannot be used multiple times"},
};
// clang-format on

TEST(Negation, TheLastOfTheTwoWinsAndNegatedCountsAsNotGiven) {
    for (const Case& c : cases) {
        std::vector<std::string_view> argv{"tool", "build"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        SCOPED_TRACE(testing::Message() << c.words.size() << " words, first "
                                        << (c.words.empty() ? "" : std::string(c.words[0])));
        auto result = parse(tool, argv);
        if (!c.error.empty()) {
            // A failed ASSERT leaves the whole test, as the next line reads an error that a
            // successful parse does not have.
            ASSERT_FALSE(result.ok());
            EXPECT_TRUE(result.error().message().starts_with(c.error)) << result.error().message();
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error().debug();
        // The flags belong to build, so their values are in the subcommand's match and not in that
        // of tool.
        auto sub = result.value().take_subcommand();
        ASSERT_TRUE(sub);
        // A flag that was not given still has a value, its default: the row without words expects
        // false here and true for color.
        EXPECT_EQ(sub->match.take_one<bool>("force"), c.force);
        EXPECT_EQ(sub->match.take_one<bool>("color"), c.color);
    }
}

TEST(Negation, ATypoOfTheNegationGetsItAsTip) {
    // The negated names have to be among the words a typo is compared with, both those of build
    // itself and those of globals declared above it.
    for (const auto& [word, tip] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"--no-forc", "a similar argument exists: '--no-force'"},
             {"--no-verbos", "a similar argument exists: '--no-verbose'"},  // a global from above
         }) {
        const std::vector<std::string_view> argv{"tool", "build", word};
        const auto result = parse(tool, argv);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().tip(), tip) << word;
    }
}

TEST(Negation, AGlobalIsNegatedBelowItsCommandIntoItsOwnMatch) {
    // In the first row the two forms stand on different levels and the later one still wins:
    // "--verbose" before build is undone by "--no-verbose" after it.
    for (const auto& [words, verbose] : std::vector<std::pair<std::vector<std::string_view>, bool>>{
             {{"tool", "--verbose", "build", "--no-verbose"}, false},
             {{"tool", "--no-verbose", "build", "--verbose"}, true},
             {{"tool", "build"}, false},
         }) {
        auto result = parse(tool, words);
        ASSERT_TRUE(result.ok()) << result.error().debug();
        // The value is read from the root's match, where the global is declared, even when it was
        // given after build.
        EXPECT_EQ(result.value().take_one<bool>("verbose"), verbose) << words.size();
    }
}

TEST(Negation, HelpUsageAndManPageShowBothNames) {
    EXPECT_EQ(usage::plain(usage::of(build_args[0], usage::Form::Full)), "-f, --[no-]force");
    // The aligned form puts four spaces where "-f, " would stand, so that long names line up in
    // help whether or not there is a short one.
    EXPECT_EQ(usage::plain(usage::of(build_args[1], usage::Form::Aligned)), "    --[no-]color");
    EXPECT_EQ(usage::display(build_args[0]), "--force");  // as messages name it
    EXPECT_EQ(usage::name(build_args[0], NameForm::Negated), "--no-force");

    const CommandPath root{&tool};
    // A path is linked from the command up to its parents by pointer, so root must stay alive
    // while at is used.
    const CommandPath at{&plain_build, &root};
    const std::string help = render_help(at);
    // The newline at the end is part of the check: nothing follows the help text, so no default is
    // shown for force, whereas color, on by default, shows its own.
    EXPECT_NE(help.find("  -f, --[no-]force    Overwrite\n"), std::string::npos) << help;
    EXPECT_NE(help.find("      --[no-]color    Colour the output [default: true]\n"), std::string::npos) << help;
    EXPECT_NE(help.find("      --quiet\n"), std::string::npos) << help;

    const std::string page = render_manpage(tool, {.section = "1"});
    // Read without the C++ escapes, the names are bold (\fB) and the brackets are in the normal
    // font (\fR), since they are notation and not typed. Each dash is written \- so that roff
    // prints a plain minus.
    EXPECT_NE(page.find("\\fB\\-f\\fR, \\fB\\-\\-\\fR[\\fBno\\-\\fR]\\fBforce\\fR\n"), std::string::npos) << page;
}

// ---- tree mistakes ------------------------------------------------------------

template <const auto& args>
constexpr TreeMistake mistake_of() {
    const Command command{.name = "tool", .args = args};
    return first_tree_mistake(command).mistake;
}

constexpr Arg on_option[] = {Arg::option("level").make_negatable()};
// A counted flag holds a number, not true or false, and gets the same mistake as an option with a
// value.
constexpr Arg on_count[] = {Arg::flag("verbose", "verbose").counted().make_negatable()};
// The empty second argument means no long name, so there is nothing to put "no-" in front of; the
// short name alone does not help.
constexpr Arg short_only[] = {Arg::flag("force", "").with_short('f').make_negatable()};
constexpr Arg odd_default[] = {Arg::flag("color", "color").make_negatable().with_default("yes")};
// The clash is between long names: negating cache makes "no-cache", which the second flag already
// has. The ids cache and no_cache differ from each other and are not what collides.
constexpr Arg taken[] = {Arg::flag("cache", "cache").make_negatable(), Arg::flag("no_cache", "no-cache")};
// A flag called "no" is no clash, because names are compared whole and "--no" is not "--no-cache".
constexpr Arg right[] = {Arg::flag("cache", "cache").make_negatable().with_default("false"), Arg::flag("no", "no")};
static_assert(mistake_of<on_option>() == TreeMistake::negatable_but_not_a_flag);
static_assert(mistake_of<on_count>() == TreeMistake::negatable_but_not_a_flag);
static_assert(mistake_of<short_only>() == TreeMistake::negatable_without_a_long_name);
static_assert(mistake_of<odd_default>() == TreeMistake::negatable_default_not_true_or_false);
static_assert(mistake_of<taken>() == TreeMistake::negated_name_taken);
static_assert(mistake_of<right>() == TreeMistake::none);

// A global's negation against the names below it, either way round.
template <const auto& outer, const auto& inner>
constexpr TreeFinding global_finding() {
    // The finding is returned whole, not just its mistake, because one of the asserts below also
    // checks which name collides.
    const Command sub{.name = "sub", .args = inner};
    const Command* const subs[] = {&sub};
    const Command root{.name = "tool", .args = outer, .subcommands = subs};
    return first_tree_mistake(root);
}
constexpr Arg negatable_global[] = {Arg::flag("cache", "cache").make_negatable().make_global()};
constexpr Arg plain_global[] = {Arg::flag("no_cache", "no-cache").make_global()};
constexpr Arg no_cache_below[] = {Arg::flag("no_cache", "no-cache")};
constexpr Arg negatable_below[] = {Arg::flag("cache", "cache").make_negatable()};
// Inside sub both --no-cache from the global's negation and the flag's own --no-cache could be
// meant. The second pair of arrays swaps the roles: there the global owns the name and the flag
// below creates it by negation.
static_assert(global_finding<negatable_global, no_cache_below>().mistake == TreeMistake::negated_name_taken);
static_assert(global_finding<negatable_global, no_cache_below>().name == "no-cache");
static_assert(global_finding<plain_global, negatable_below>().mistake == TreeMistake::negated_name_taken);
constexpr Arg unrelated_below[] = {Arg::flag("no_color", "no-color")};
static_assert(global_finding<negatable_global, unrelated_below>().mistake == TreeMistake::none);

// ---- completion ---------------------------------------------------------------

std::vector<std::string> offered(std::initializer_list<std::string_view> words) {
    // The words start after "tool", so "build" comes first, and the last one is the unfinished
    // word to complete.
    std::vector<std::string> out;
    for (const Candidate& c : completion::answer(tool, words).candidates) out.push_back(c.word);
    return out;
}

bool offers(const std::vector<std::string>& words, std::string_view word) {
    // Whole words are compared, so "--no-force" in the list does not pass for "--force".
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(Negation, CompletionOffersTheOtherFormOnceOneIsGiven) {
    // With neither form given yet, both are offered, and the negation of the global from above is
    // among them.
    const auto fresh = offered({"build", "--"});
    for (const std::string_view name : {"--force", "--no-force", "--color", "--no-color", "--no-verbose"}) {
        EXPECT_TRUE(offers(fresh, name)) << name;
    }
    // The last one given wins, so the other form still means something.
    const struct {
        // force and no_force say whether each form should be offered after the given words. In
        // each row exactly one is true: the form that was not given last.
        std::vector<std::string_view> given;
        bool force, no_force;
    } cases[] = {
        {{"--force"}, false, true},
        {{"-f"}, false, true},
        {{"--no-force"}, true, false},
        {{"--force", "--no-force"}, true, false},
        {{"--no-force", "-f"}, false, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> words{"build"};
        words.insert(words.end(), c.given.begin(), c.given.end());
        // As the last word, "--" is the beginning of an option to complete, not the mark that ends
        // the options.
        words.push_back("--");
        std::vector<std::string> after;
        for (const Candidate& candidate : completion::answer(tool, words).candidates) after.push_back(candidate.word);
        const std::string line = std::string(c.given.front()) + (c.given.size() > 1 ? " ..." : "");
        // no_force is true just when the last form given was the positive one, so it also tells
        // whether force is on. That is why the check of --dry-run at the end of the loop can
        // expect its opposite: the conflict holds only while force is on.
        EXPECT_EQ(offers(after, "--force"), c.force) << line;
        EXPECT_EQ(offers(after, "--no-force"), c.no_force) << line;
        // Negated last, it is in conflict with nothing.
        EXPECT_EQ(offers(after, "--dry-run"), !c.no_force) << line;
    }

    // The static scripts: each form has a key of its own and marks only it.
    const completion::Model model = completion::build_model(tool);
    const completion::Node& build = model.nodes.at(1);
    const auto option = [&](std::string_view name) {
        // The iterator is dereferenced unchecked, so name must be one of the node's options. The
        // option is returned as a copy.
        return *std::find_if(build.options.begin(), build.options.end(),
                             [&](const completion::Option& o) { return o.long_name == name; });
    };
    const completion::Option force = option("--force");
    const completion::Option no_force = option("--no-force");
    EXPECT_NE(no_force.key, force.key);
    // marks lists the keys set once the option is seen. If --no-force marked the key of --force as
    // well, the script would take both as used and stop offering the form that can still change
    // the result.
    EXPECT_EQ(no_force.marks, std::vector<std::string>{no_force.key});
    EXPECT_TRUE(offers(force.marks, force.key) && !offers(force.marks, no_force.key));
    // -f belongs to the positive form alone; there is no short way to negate.
    EXPECT_TRUE(no_force.short_name.empty());
    // Neither form may exclude the other, because giving the second after the first is allowed and
    // decides the outcome.
    EXPECT_FALSE(offers(force.excludes, "--no-force"));
    EXPECT_FALSE(offers(no_force.excludes, "--force"));
    // The negation takes over the global property of its flag, so it is known below tool too.
    EXPECT_TRUE(option("--no-verbose").global);
}

}  // namespace negation_test

// ---- records --------------------------------------------------------------------

namespace negation_records {

struct Cli {
    bool force = false;
    bool color = true;  // on unless --no-color
    bool dry_run = false;
    // A text member: where the compiler cannot build the record while
    // compiling (clang with libstdc++), the initialiser is read at run time.
    std::optional<std::string> label{};
};

using namespace argot::records;
constexpr auto describe(For<Cli>) {
    // The conflict is declared on force here and on dry_run in the tree above, so the two halves
    // of this file reach the rule from either side. color names no default; its initialiser in Cli
    // supplies it.
    return command<Cli>(
        "cli", "Cli", "Build it", field(&Cli::force, flag().make_negatable()).conflicts_with(&Cli::dry_run),
        field(&Cli::color, flag().make_negatable()), field(&Cli::dry_run, flag()), field(&Cli::label, option()));
}

}  // namespace negation_records

namespace negation_test {

TEST(Negation, ARecordFlagInitialisedTrueIsOnUnlessNegated) {
    using negation_records::Cli;
    // words is taken by value because the program name is inserted in front. EXPECT stands here
    // instead of ASSERT, which returns nothing and so cannot be used in a lambda with a result;
    // after a failed parse the caller gets a default Cli.
    const auto parsed = [](std::vector<std::string_view> words) {
        words.insert(words.begin(), "cli");
        auto result = records::parse<Cli>(words);
        EXPECT_TRUE(result.ok()) << result.error().debug();
        return result.ok() ? result.value() : Cli{};
    };
    EXPECT_TRUE(parsed({}).color);
    EXPECT_FALSE(parsed({"--no-color"}).color);
    EXPECT_TRUE(parsed({"--no-color", "--color"}).color);
    EXPECT_FALSE(parsed({"--force", "--no-force"}).force);
    // The same pair without "no-" would be refused, as force conflicts with dry_run.
    EXPECT_TRUE(parsed({"--no-force", "--dry-run"}).dry_run);

    // Back to words: a flag on by default only when off.
    const std::pair<Cli, std::vector<std::string>> lines[] = {
        {Cli{}, {"cli"}},
        {Cli{.force = true, .color = false}, {"cli", "--force", "--no-color"}},
        {Cli{.color = false, .dry_run = true}, {"cli", "--no-color", "--dry-run"}},
    };
    // Only what differs from the initialisers is written: force when true, color when false. A
    // default Cli therefore gives the program's name alone.
    for (const auto& [record, argv] : lines) {
        const records::CommandLine line = records::to_args(record);
        // gtest evaluates the streamed part only when the check fails, and then problem is set, so
        // the dereference is not reached for a line without one.
        EXPECT_FALSE(line.problem) << *line.problem;
        EXPECT_EQ(line.argv, argv);
        // The first word is skipped because parsed puts "cli" in front again.
        const Cli back = parsed(std::vector<std::string_view>(line.argv.begin() + 1, line.argv.end()));
        EXPECT_EQ(back.force, record.force);
        EXPECT_EQ(back.color, record.color);
        EXPECT_EQ(back.dry_run, record.dry_run);
    }
}

}  // namespace negation_test
