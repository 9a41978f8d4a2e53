// Names from the record: a toy `pkg` tool that writes almost none, its
// overrides, groups held as variants, aliases, relations by member and the
// ready-made records. Values are read where they land: the tree, help, the
// parsed record and its rendering.
#include "argot/records/names.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/output/help.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"

namespace depot {

enum class Color { Auto, Always, Never };
enum class Mode { Quick = 0, DryRun = 1, HTTPFetch = 4 };  // a gap: words in the order of values
enum class Level { Low, High };
// An explicit table overrides the enumerators' words.
constexpr auto words(argot::records::For<Level>) {
    // The words are taken from this table in its order: Low is "lo", not the "low" its name would
    // give.
    return std::array{std::pair{Level::Low, "lo"}, std::pair{Level::High, "hi"}};
}

// The initialisers are also the defaults of the arguments: mode's Quick shows up in the tree as
// the default word "quick". The optional members need none, since they can be absent.
struct Install {
    std::vector<std::string> packages;
    bool dry_run = false;
    bool force = false;
    std::uint32_t max_jobs = 4;
    Mode mode = Mode::Quick;
    std::optional<Level> level;
    std::optional<std::string> from_;  // a keyword-like name: --from
    bool operator==(const Install&) const = default;
};
// This record is a subcommand in two places, directly below pkg and below remote. One describe
// serves both, so a name or alias changed there changes in both.
struct CleanupSession {
    std::string session_id;
    bool operator==(const CleanupSession&) const = default;
};
struct Search {
    std::string query;
    bool operator==(const Search&) const = default;
};
struct Remote {
    // The optional makes the subcommand one that may be left out: "pkg remote" alone parses and
    // leaves nullopt here.
    std::optional<std::variant<Search, CleanupSession>> action;  // an optional group, as a variant
    bool operator==(const Remote&) const = default;
};
struct Pkg {
    Color color = Color::Auto;
    // The last two alternatives come from the library and bring their own commands, "completions"
    // and "man"; this namespace describes only the others.
    std::variant<Install, CleanupSession, Remote, argot::records::Completions, argot::records::ManPage> command;
    // A defaulted comparison of a variant needs == on each alternative, which is why the records
    // above declare it too. The round trip test compares whole Pkg values with it.
    bool operator==(const Pkg&) const = default;
};

using namespace argot::records;

// In any order: the variant's order is the help's.
constexpr auto describe(For<Pkg>) {
    // Only the about text is passed, so the command takes its name from the type: Pkg gives "pkg".
    return command<Pkg>("Manages packages", field(&Pkg::color, option().make_global()), subcommands(&Pkg::command))
        .with_version("1.0");
}
constexpr auto describe(For<Remote>) {
    return command<Remote>("Works on a remote", subcommands(&Remote::action));
}
constexpr auto describe(For<Search>) {
    // The two renames are independent. named sets the word typed on the command line, displayed_as
    // the name debug() writes for the record, and with_value_name touches only the placeholder in
    // help.
    return command<Search>("Searches", field(&Search::query, positional().with_value_name("TERM")))
        .named("find")
        .displayed_as("Find");
}
constexpr auto describe(For<CleanupSession>) {
    // Both kinds of alias select the command; help lists just the visible ones, in the order they
    // are added here.
    return command<CleanupSession>("Cleans a session", field(&CleanupSession::session_id, positional()))
        .alias("cs")
        .alias("clean")
        .visible_alias("cleanup")
        .visible_alias("tidy");
}
constexpr auto describe(For<Install>) {
    // Each override changes one name and leaves the rest derived: with_long("jobs") still leaves
    // the id max_jobs and the placeholder MAX_JOBS. The conflict is given as a member pointer, so
    // renaming dry_run without changing it here fails to compile, where a string would go stale.
    return command<Install>(
        "Installs packages", field(&Install::packages, positional().with_id("package").make_required()),
        field(&Install::dry_run, flag()),
        field(&Install::force, flag().with_short('f')).conflicts_with(&Install::dry_run),
        field(&Install::max_jobs, option().with_long("jobs").with_short('j')), field(&Install::mode, option()),
        field(&Install::level, option()), field(&Install::from_, option()));
}

}  // namespace depot

namespace {

using argot::records::CommandOf;
using argot::records::debug;
using argot::records::parse;

// The result of arg_index is dereferenced unchecked, so id must belong to this very command. It is
// the id that counts, not the long name: "max_jobs", not "jobs".
const argot::Arg& arg_named(const argot::Command& command, std::string_view id) {
    return command.args[*argot::arg_index(command.args, id)];
}

// It looks one level down and compares names only, not aliases, so a nested command takes two
// calls: "remote", then "find". A wrong name throws, which fails the calling test, since there is
// no command to return a reference to.
const argot::Command& sub_named(const argot::Command& command, std::string_view name) {
    for (const argot::Command* sub : command.subcommands) {
        if (sub->name == name) return *sub;
    }
    throw std::logic_error("no such subcommand");
}

TEST(Names, WordsOfANameSplitAtUnderscoresAndCaseChanges) {
    struct Row {
        std::string_view name, word, placeholder;
    };
    // In a run of capitals the last one opens the next word when a small letter follows, so
    // HTTPServer splits into HTTP and Server. A digit stays with the word before it, as in
    // Utf8Check. Two underscores make one split and a trailing one adds nothing.
    constexpr Row rows[] = {
        {"dry_run", "dry-run", "DRY_RUN"},
        {"dryRun", "dry-run", "DRY_RUN"},
        {"DryRun", "dry-run", "DRY_RUN"},
        {"DRY_RUN", "dry-run", "DRY_RUN"},
        {"HTTPServer", "http-server", "HTTP_SERVER"},
        {"Utf8Check", "utf8-check", "UTF8_CHECK"},
        {"delete_", "delete", "DELETE"},
        {"x", "x", "X"},
        {"CleanupSession", "cleanup-session", "CLEANUP_SESSION"},
        {"a__b", "a-b", "A_B"},
    };
    using argot::records::naming::Case;
    using argot::records::naming::write_words;
    for (const Row& row : rows) {
        // With a null buffer write_words only returns the length; the second call, with the same
        // arguments, fills the string. "dryRun" has six characters but needs seven for "dry-run".
        // The '?' filler makes a character that was counted and not written show up in the
        // comparison.
        std::string word(write_words(row.name, '-', Case::lower, nullptr), '?');
        write_words(row.name, '-', Case::lower, word.data());
        std::string placeholder(write_words(row.name, '_', Case::upper, nullptr), '?');
        write_words(row.name, '_', Case::upper, placeholder.data());
        EXPECT_EQ(word, row.word) << row.name;
        EXPECT_EQ(placeholder, row.placeholder) << row.name;
    }
}

// Spellings as g++ and clang write them; only a plain identifier is a name.
TEST(Names, OnlyAPlainIdentifierInASpellingIsAName) {
    struct Row {
        std::string_view spelling, name;
    };
    // An empty name means the spelling is refused. Cutting at the last "::" is not enough: it
    // would leave "X>" of std::variant<tool::X> and "Color)5" of the cast, so what remains must be
    // an identifier as a whole. The row with \xc3\xa9 shows that bytes beyond ASCII do not count
    // as one.
    constexpr Row rows[] = {
        {"&tool::Install::dry_run", "dry_run"},
        {"tool::Install", "Install"},
        {"Install", "Install"},
        {"main()::Local", "Local"},
        {"tool::{anonymous}::Anon", "Anon"},
        {"tool::(anonymous namespace)::Anon", "Anon"},
        {"tool::Color::Always", "Always"},
        {"&tool::<unnamed struct>::q", "q"},
        {"tool::<unnamed struct>", ""},
        {"tool::(anonymous struct at a.cpp:3:1)", ""},
        {"main()::<lambda()>", ""},
        {"(lambda at a.cpp:3:1)", ""},
        {"tool::Box<int>", ""},
        {"std::variant<tool::X>", ""},
        {"(tool::Color)5", ""},
        {"(tool::Color)-1", ""},
        {"tool::Caf\xc3\xa9", ""},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(argot::records::naming::unqualified(row.spelling), row.name) << row.spelling;
    using argot::records::naming::argument_of;
    // The two compilers introduce the argument differently, "[with auto V = " and "[V = ", and
    // both have to give the bare spelling. Without an argument the result is empty, which
    // unqualified in turn reads as no name.
    EXPECT_EQ(argument_of("const char* f() [with auto V = &tool::Install::dry_run]"), "&tool::Install::dry_run");
    EXPECT_EQ(argument_of("const char* f() [V = tool::Color::Always]"), "tool::Color::Always");
    EXPECT_EQ(argument_of("no arguments"), "");
}

// Which enumerators have a name is read from one spelling of them all, as
// each value's own would read; a spelling that does not split into as many
// values (a qualifier with ", " in it) is not read, and each value is then
// asked alone.
template <class A, int B>
struct Holder {
    // The enum sits in a template with two arguments, so each enumerator's qualifier can itself
    // hold a ", ", the text that also separates the values of a pack.
    enum class Speed { Slow, Fast };
};

TEST(Names, APacksSpellingReadsAsItsValuesOwn) {
    using argot::records::naming::names_in_pack;
    // The casts stand for values without an enumerator. "delete_" still has a word once its
    // underscore is gone, but "_" is an identifier with no word in it and so counts as unnamed.
    constexpr std::array<bool, 5> named{true, false, true, true, false};
    constexpr auto gxx = names_in_pack<5>(
        "const char* f() [with auto ...V = {tool::Color::Auto, (tool::Color)1, tool::Red, tool::Color::delete_, "
        "tool::Color::_}]");
    constexpr auto clang = names_in_pack<5>(
        "const char *f() [V = <tool::Color::Auto, (tool::Color)1, tool::Red, tool::Color::delete_, tool::Color::_>]");
    // Both spellings list the same five values, in braces for one compiler and in angle brackets
    // for the other, and must give the same flags.
    for (const auto& pack : {gxx, clang}) {
        EXPECT_TRUE(pack.read);
        EXPECT_EQ(pack.named, named);
    }
    // Splitting at ", " gives four parts here where two values are expected. The next two lines
    // have two parts for three values and two for one, and the last has no pack to split. In each
    // case read is false and the caller must not use named.
    EXPECT_FALSE(names_in_pack<2>("f() [with auto ...V = {tool::Box<int, 2>::E::A, tool::Box<int, 2>::E::B}]").read);
    EXPECT_FALSE(names_in_pack<3>("f() [with auto ...V = {tool::A, tool::B}]").read);
    EXPECT_FALSE(names_in_pack<1>("f() [with auto ...V = {tool::A, tool::B}]").read);
    EXPECT_FALSE(names_in_pack<1>("f() [with auto V = tool::A]").read);
#if !defined(__clang__)  // clang spells a class template's enumerators as casts: no names
    using Speeds = argot::records::EnumWords<Holder<int, 2>::Speed>;
    // The words still come out although the pack's spelling cannot be split, so this passes only
    // when each value is asked alone.
    EXPECT_EQ(std::vector<std::string_view>(Speeds::texts.begin(), Speeds::texts.end()),
              (std::vector<std::string_view>{"slow", "fast"}));
#endif
}

TEST(Names, MembersGiveIdsLongNamesAndValueNames) {
    const argot::Command& install = sub_named(CommandOf<depot::Pkg>::command, "install");
    struct Row {
        std::string_view id, long_name;
        char short_name;
        std::string_view placeholder;
    };
    // The rows follow the order of the fields in describe, since they are matched by index. An
    // empty long name marks the positional, and '\0' an argument without a short name.
    const Row rows[] = {
        {"package", "", '\0', "PACKAGE"},  // the id given; the value name follows it
        {"dry_run", "dry-run", '\0', "DRY_RUN"}, {"force", "force", 'f', "FORCE"},
        {"max_jobs", "jobs", 'j', "MAX_JOBS"},  // the long name given
        {"mode", "mode", '\0', "MODE"},          {"level", "level", '\0', "LEVEL"},
        {"from", "from", '\0', "FROM"},
    };
    // The loop indexes install.args by the number of rows, so a different size has to stop the
    // test before it reads past the end.
    ASSERT_EQ(install.args.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const argot::Arg& arg = install.args[i];
        EXPECT_EQ(arg.id, rows[i].id);
        EXPECT_EQ(arg.long_name, rows[i].long_name) << arg.id;
        EXPECT_EQ(arg.short_name, rows[i].short_name) << arg.id;
        EXPECT_EQ(argot::value_name_of(arg), rows[i].placeholder) << arg.id;
    }
    const argot::Command& find = sub_named(sub_named(CommandOf<depot::Pkg>::command, "remote"), "find");
    EXPECT_EQ(argot::value_name_of(arg_named(find, "query")), "TERM");

    // The derived names must also lead back to their members: -j fills max_jobs, --from fills
    // from_, and --dry-run sets dry_run.
    const auto parsed = parse<depot::Pkg>({"pkg", "install", "a", "--dry-run", "-j", "2", "--from", "x"});
    ASSERT_TRUE(parsed) << parsed.error().display();
    const auto& record = std::get<depot::Install>(parsed.value().command);
    EXPECT_TRUE(record.dry_run);
    EXPECT_EQ(record.max_jobs, 2u);
    EXPECT_EQ(record.from_, "x");
}

TEST(Names, TypesGiveCommandAndDisplayNames) {
    const argot::Command& root = CommandOf<depot::Pkg>::command;
    EXPECT_EQ(root.name, "pkg");
    std::vector<std::string_view> names;
    for (const argot::Command* sub : root.subcommands) names.push_back(sub->name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"install", "cleanup-session", "remote", "completions", "man"}));

    const auto parsed = parse<depot::Pkg>({"pkg", "cleanup-session", "s1"});
    ASSERT_TRUE(parsed);
    // Records appear under their type names and fields under their member names, while an
    // enumerator is written as its word: "auto", not "Auto".
    EXPECT_EQ(debug(parsed.value()), "Pkg { color: auto, command: CleanupSession { session_id: \"s1\" } }");
    const auto renamed = parse<depot::Pkg>({"pkg", "remote", "find", "x"});
    ASSERT_TRUE(renamed);
    // The optional group is wrapped in Some(...), and the inner record appears as Find, the name
    // given by displayed_as.
    EXPECT_EQ(debug(renamed.value()), "Pkg { color: auto, command: Remote { action: Some(Find { query: \"x\" }) } }");
}

TEST(Names, EnumeratorsGiveWordsUnlessTheEnumNamesThem) {
    const argot::Command& install = sub_named(CommandOf<depot::Pkg>::command, "install");
    const auto words = [&](std::string_view id) {
        const auto span = arg_named(install, id).type.words;
        return std::vector<std::string_view>(span.begin(), span.end());
    };
    // Mode's values are 0, 1 and 4. The gap leaves no empty entry, so http-fetch is the third word
    // and has to be mapped back to the value 4.
    EXPECT_EQ(words("mode"), (std::vector<std::string_view>{"quick", "dry-run", "http-fetch"}));
    EXPECT_EQ(words("level"), (std::vector<std::string_view>{"lo", "hi"}));
    EXPECT_EQ(arg_named(install, "mode").default_word(), "quick");

    const auto parsed =
        parse<depot::Pkg>({"pkg", "--color", "never", "install", "a", "--mode", "http-fetch", "--level", "hi"});
    ASSERT_TRUE(parsed) << parsed.error().display();
    EXPECT_EQ(parsed.value().color, depot::Color::Never);
    const auto& record = std::get<depot::Install>(parsed.value().command);
    EXPECT_EQ(record.mode, depot::Mode::HTTPFetch);
    EXPECT_EQ(record.level, depot::Level::High);
    // Once a word is derived, the enumerator's own spelling is not accepted beside it.
    EXPECT_FALSE(parse<depot::Pkg>({"pkg", "install", "a", "--mode", "HTTPFetch"}));
}

TEST(Names, VariantMembersAreGroupsAndComeBack) {
    const auto none = parse<depot::Pkg>({"pkg", "remote"});
    ASSERT_TRUE(none);
    EXPECT_EQ(std::get<depot::Remote>(none.value().command).action, std::nullopt);

    // The session id looks like an option, so to_args has to write "--" before it. Without that,
    // "-s" would be read as a short option when the line is parsed again.
    const depot::Pkg record{depot::Color::Always, depot::Remote{depot::CleanupSession{"-s"}}};
    const auto line = argot::records::to_args(record);
    EXPECT_EQ(line.argv, (std::vector<std::string>{"pkg", "--color=always", "remote", "cleanup-session", "--", "-s"}));
    // These views borrow the strings of line.argv, which therefore has to stay alive until the
    // parse is done.
    std::vector<std::string_view> words(line.argv.begin(), line.argv.end());
    const auto back = parse<depot::Pkg>(words);
    ASSERT_TRUE(back) << back.error().display();
    EXPECT_EQ(back.value(), record);
}

TEST(Names, SeveralAliasesSelectAndOnlyShownOnesAreListed) {
    for (const std::string_view name : {"cleanup-session", "cs", "clean", "cleanup", "tidy"}) {
        const auto parsed = parse<depot::Pkg>({"pkg", name, "s"});
        ASSERT_TRUE(parsed) << name;
        EXPECT_TRUE(std::holds_alternative<depot::CleanupSession>(parsed.value().command)) << name;
    }
    const std::string help = argot::render_help(argot::CommandPath{&CommandOf<depot::Pkg>::command});
    EXPECT_NE(help.find("[aliases: cleanup, tidy]"), std::string::npos) << help;
    // The comma matters: "clean" alone is also found in "cleanup", but "clean," would appear only
    // if the hidden alias were listed before another.
    EXPECT_EQ(help.find("clean,"), std::string::npos) << help;
}

TEST(Names, ARelationByMemberNamesTheMembersArgument) {
    const argot::Command& install = sub_named(CommandOf<depot::Pkg>::command, "install");
    // The member pointer is stored as the id, "dry_run" with an underscore. The error further down
    // shows the long name, '--dry-run'.
    EXPECT_EQ(arg_named(install, "force").conflicts[0], "dry_run");
    const auto both = parse<depot::Pkg>({"pkg", "install", "a", "-f", "--dry-run"});
    ASSERT_FALSE(both);
    EXPECT_NE(both.error().display().find("'--force' cannot be used with '--dry-run'"), std::string::npos)
        << both.error().display();
}

TEST(Names, ReadyMadeRecordsPrintTheProgramsOwnTexts) {
    const auto fish = parse<depot::Pkg>({"pkg", "completions", "fish"});
    ASSERT_TRUE(fish);
    const auto& chosen = std::get<argot::records::Completions>(fish.value().command);
    EXPECT_EQ(chosen.shell, argot::Shell::Fish);
    // The script has to match the one rendered straight from the root command, so it covers the
    // whole of pkg and not just the completions subcommand.
    EXPECT_EQ(argot::records::ready_made_output<depot::Pkg>(fish.value()),
              argot::render_completion(CommandOf<depot::Pkg>::command, argot::Shell::Fish));

    const auto man = parse<depot::Pkg>({"pkg", "man"});
    ASSERT_TRUE(man);
    const auto page = argot::records::ready_made_output<depot::Pkg>(man.value());
    ASSERT_TRUE(page);
    // .TH is the title line of a man page, and the program's name stands there in capitals.
    EXPECT_NE(page->find(".TH \"PKG\""), std::string::npos);

    const auto install = parse<depot::Pkg>({"pkg", "install", "a"});
    ASSERT_TRUE(install);
    // An ordinary subcommand gives nullopt, which tells the caller that there is no ready-made
    // text to print.
    EXPECT_EQ(argot::records::ready_made_output<depot::Pkg>(install.value()), std::nullopt);
    // The shells are the engine's: every one it writes, and only those.
    const auto span = arg_named(sub_named(CommandOf<depot::Pkg>::command, "completions"), "shell").type.words;
    for (const std::string_view word : span) EXPECT_TRUE(argot::shell_named(word)) << word;
    // The loop above would pass on an empty list; this lower bound keeps it from proving nothing.
    EXPECT_GE(span.size(), 3u);
}

}  // namespace
