// The tree that build_command_tree declares, and extraction from matches that
// the parser itself would never produce: the three errors of the grammar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "argot/parse/parser.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

namespace {

using argot::Arg;
using argot::Command;
using argot::Match;
using argot::ValueType;
using rook::cli::ErrorKind;

// The order counts: the list is compared as a whole with the subcommands in the order of their
// declaration. It also supplies the words that is_top_level_name must accept.
const std::vector<std::string_view> top_level_names = {
    "setup",
    "poll",
    "send",
    "ring",
    "list",
    "whoami",
    "stop",
    "cleanup-session",
    "gsd-setup",
    "reboot",
    "signoff",
    "stash",
    "reply",
    "session-resume",
    "plugin-session-start",
    "live",
    "new-alarm",
    "version-remind",
    "hook-subagent-start",
    "hook-subagent-stop",
    "list-working",
    "_psyche-wrapper",
    "_spine-wrapper",
    "_touch-wrapper",
    "hook-check",
    "hook-idle",
    "hook-prompt",
    "doctor",
    "_echo-commune",
};

// Only looked up by name, so the order here is free.
const std::vector<std::string_view> hidden_names = {
    "signoff",        "stash",          "reply",      "hook-subagent-start", "hook-subagent-stop", "_psyche-wrapper",
    "_spine-wrapper", "_touch-wrapper", "hook-check", "hook-idle",           "hook-prompt",        "_echo-commune",
};

// Compared in order, like the top-level list. `stop`, `list` and `signoff` occur in both lists, as
// a name has to be unique only among its siblings.
const std::vector<std::string_view> live_names = {
    "start",           "stop",         "list",   "commune",    "pulse-wait", "list-psyches",  "context-save",
    "psyche-download", "clear-psyche", "revive", "boot-spine", "signoff",    "amend-signoff", "fork",
    "pick-spec",
};

std::vector<std::string_view> names_of(const Command& command) {
    std::vector<std::string_view> names;
    for (const Command* sub : command.subcommands) names.push_back(sub->name);
    return names;
}

// Looks at names and not at aliases, so `deliver` would not find `send`. It throws instead of
// returning null, so a misspelled name in a test fails with that name in the message.
const Command& child(const Command& parent, std::string_view name) {
    for (const Command* sub : parent.subcommands) {
        if (sub->name == name) return *sub;
    }
    throw std::runtime_error("no subcommand " + std::string(name));
}

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Tree, RootAndLiveAsDeclared) {
    const Command root = rook::cli::build_command_tree();
    EXPECT_EQ(root.name, "rook");
    EXPECT_EQ(root.about, "Carrier rook messaging for Claude Code");
    EXPECT_EQ(root.version, "1.10.10");
    // The root shows help when called bare but does not demand a subcommand, whereas `live`
    // further down sets both. The extraction tests rely on the same difference: extract_cli
    // accepts a root without a command and refuses a `live` without one.
    EXPECT_TRUE(root.help_when_no_args);
    EXPECT_FALSE(root.subcommand_required);
    EXPECT_TRUE(root.args.empty());
    EXPECT_EQ(names_of(root), top_level_names);

    for (const Command* sub : root.subcommands) {
        SCOPED_TRACE(sub->name);
        // Compares the flag with the list in both directions: a hidden command that is not listed
        // fails just like a listed one that shows.
        EXPECT_EQ(sub->hidden, contains(hidden_names, sub->name));
        // Only the root carries a version.
        EXPECT_TRUE(sub->version.empty());
        const std::vector<std::string_view> aliases(sub->aliases.begin(), sub->aliases.end());
        // `send` and `ring` have one alias each, and any alias on another command is a failure.
        const std::vector<std::string_view> expected = sub->name == "send"   ? std::vector<std::string_view>{"deliver"}
                                                       : sub->name == "ring" ? std::vector<std::string_view>{"ask"}
                                                                             : std::vector<std::string_view>{};
        EXPECT_EQ(aliases, expected);
    }

    const Command& live = child(root, "live");
    EXPECT_TRUE(live.subcommand_required);
    EXPECT_TRUE(live.help_when_no_args);
    EXPECT_EQ(names_of(live), live_names);
    for (const Command* sub : live.subcommands) {
        EXPECT_FALSE(sub->hidden) << sub->name;
        EXPECT_TRUE(sub->aliases.empty()) << sub->name;
    }
}

// Every command with fields carries one group named after its variant that
// lists its argument ids in order and constrains nothing; the others carry none.
void check_groups(const Command& command, bool has_fields) {
    // Adds the command to each failure here, as the function runs for every command of both
    // levels.
    SCOPED_TRACE(command.name);
    if (!has_fields) {
        EXPECT_TRUE(command.groups.empty());
        return;
    }
    // The ASSERT leaves this function before front() is called on an empty list; the caller goes
    // on with the next command.
    ASSERT_EQ(command.groups.size(), 1u);
    const argot::ArgGroup& group = command.groups.front();
    EXPECT_FALSE(group.required);
    EXPECT_TRUE(group.multiple);
    // Equal sizes are a precondition of the loop below, which uses one index for both lists.
    ASSERT_EQ(group.members.size(), command.args.size());
    for (std::size_t i = 0; i < command.args.size(); ++i) EXPECT_EQ(group.members[i], command.args[i].id);
}

TEST(Tree, GroupsAndArgumentNamesFollowTheNamingRules) {
    const Command root = rook::cli::build_command_tree();
    ASSERT_EQ(root.groups.size(), 1u);
    EXPECT_EQ(root.groups.front().name, "Cli");
    // The root has no arguments but still counts as having fields, so its group must exist with no
    // members. `live` is treated the same way.
    check_groups(root, true);

    // Looked up by bare name for both levels, so a name used at the top and under `live`, such as
    // `stop`, gets the same answer in both places.
    const std::vector<std::string_view> without_fields = {"whoami",
                                                          "gsd-setup",
                                                          "session-resume",
                                                          "plugin-session-start",
                                                          "hook-subagent-start",
                                                          "hook-subagent-stop",
                                                          "hook-check",
                                                          "hook-idle",
                                                          "hook-prompt",
                                                          "list-psyches"};
    std::vector<const Command*> all(root.subcommands.begin(), root.subcommands.end());
    const Command& live = child(root, "live");
    all.insert(all.end(), live.subcommands.begin(), live.subcommands.end());
    for (const Command* command : all) {
        // A command counts as having fields unless it is listed, so a new command without fields
        // has to be added above.
        check_groups(*command, !contains(without_fields, command->name));
        for (const Arg& arg : command->args) {
            SCOPED_TRACE(std::string(command->name) + " " + std::string(arg.id));
            EXPECT_TRUE(arg.value_name.empty());  // so it shows as the id in upper case
            // The naming rules below are for options; a positional has neither a long nor a short
            // name to compare.
            if (arg.is_positional()) continue;
            std::string kebab(arg.id);
            // The long name is the id with dashes for underscores: an id `new_id` would give
            // `new-id`.
            std::replace(kebab.begin(), kebab.end(), '_', '-');
            EXPECT_EQ(arg.long_name, kebab);
            // `-m` for the message of a signoff is the only short name allowed; '\0' means that
            // there is none. The command is matched by name alone, so the rule covers `signoff` at
            // both levels.
            EXPECT_EQ(arg.short_name, arg.id == "message" && command->name == "signoff" ? 'm' : '\0');
        }
    }
    EXPECT_EQ(child(root, "live").groups.front().name, "Live");
    // `live` has only subcommands, so its group is there but empty.
    EXPECT_TRUE(child(root, "live").groups.front().members.empty());
    EXPECT_EQ(child(root, "cleanup-session").groups.front().name, "CleanupSession");
    EXPECT_EQ(child(live, "amend-signoff").groups.front().name, "AmendSignoff");
}

TEST(TopLevelNames, TheRootsCommandsAndNoOtherWords) {
    for (std::string_view name : top_level_names) EXPECT_TRUE(rook::cli::is_top_level_name(name)) << name;
    // Each word is wrong in one way: an alias, the built-in help, a different case, a trailing
    // blank, a name that exists only under `live`, a missing underscore, an underscore for a dash,
    // or the name of the program.
    for (std::string_view name : {"deliver", "ask", "help", "", "Send", "send ", "start", "pick-spec", "psyche-wrapper",
                                  "cleanup_session", "rook"}) {
        EXPECT_FALSE(rook::cli::is_top_level_name(name)) << name;
    }
}

// ---- the extraction errors --------------------------------------------------------

struct ExtractionError {
    ErrorKind kind;
    std::string message;
};

// Brings results of different types to one form, so that expect_error can compare them all.
template <class T>
ExtractionError error_of(const rook::cli::Result<T>& result) {
    // Success is turned into an error that no test expects, with the extracted value in its
    // message. The comparison then fails and shows what came out, and error() is never called on a
    // good result.
    if (result.ok()) return {ErrorKind::Format, "no error: " + rook::cli::debug(result.value())};
    return {result.error().kind, result.error().message()};
}

void expect_error(const ExtractionError& got, ErrorKind kind, std::string_view message) {
    // Compares the names of the kinds, so a failure prints words instead of numbers.
    EXPECT_EQ(argot::kind_name(got.kind), argot::kind_name(kind));
    EXPECT_EQ(got.message, message);
}

TEST(Extraction, MissingOrUnknownSubcommand) {
    const Command root = rook::cli::build_command_tree();
    const Command& live = child(root, "live");

    // Extraction takes the match by a reference it may change and moves values out of it, so the
    // match is a named variable and each further extraction gets a fresh one.
    Match empty_root(root);
    expect_error(error_of(rook::cli::extract_commands(empty_root)), ErrorKind::MissingSubcommand,
                 "a subcommand is required but one was not provided");
    Match empty_root_again(root);
    const auto no_command = rook::cli::extract_cli(empty_root_again);
    // What extract_commands reports as a missing subcommand is a valid result for extract_cli: a
    // record whose command is empty.
    ASSERT_TRUE(no_command.ok());
    EXPECT_FALSE(no_command.value().command);

    Match unknown(root);
    // The inner match belongs to the root only because some command is needed there; the name `x`
    // is what must be refused.
    unknown.set_subcommand("x", Match(root));
    expect_error(error_of(rook::cli::extract_commands(unknown)), ErrorKind::InvalidSubcommand,
                 "the subcommand 'x' wasn't recognized");
    // An alias is not a name: the parser records the canonical one.
    Match alias(root);
    alias.set_subcommand("deliver", Match(child(root, "send")));
    expect_error(error_of(rook::cli::extract_commands(alias)), ErrorKind::InvalidSubcommand,
                 "the subcommand 'deliver' wasn't recognized");
    // extract_cli reads only the 29 names and leaves any other without a command.
    Match unknown_again(root);
    unknown_again.set_subcommand("x", Match(root));
    const auto none = rook::cli::extract_cli(unknown_again);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value().command);

    Match empty_live(live);
    expect_error(error_of(rook::cli::extract_live_commands(empty_live)), ErrorKind::MissingSubcommand,
                 "a subcommand is required but one was not provided");
    Match unknown_live(live);
    // `setup` is a real command with a matching inner match, but it belongs to the root. The live
    // group must judge by its own names.
    unknown_live.set_subcommand("setup", Match(child(root, "setup")));
    expect_error(error_of(rook::cli::extract_live_commands(unknown_live)), ErrorKind::InvalidSubcommand,
                 "the subcommand 'setup' wasn't recognized");

    // The error of the live group comes back unchanged through the root.
    Match root_with_bare_live(root);
    // extract_cli lets a root without a command pass, so this error can come only from the level
    // below.
    root_with_bare_live.set_subcommand("live", Match(live));
    expect_error(error_of(rook::cli::extract_cli(root_with_bare_live)), ErrorKind::MissingSubcommand,
                 "a subcommand is required but one was not provided");
}

// Matches the parser never makes: rook's own commands with values left out.
struct Given {
    std::string_view id;
    // Holds a value of whatever type the test picks, which need not fit the argument; the death
    // test depends on that.
    argot::Value value;
};

// Match::add wants the place of the argument in the declaration, so the id is looked up in `args`.
std::size_t position(const Command& command, std::string_view id) {
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (command.args[i].id == id) return i;
    }
    // A wrong id is recorded as a failure without stopping, as ASSERT cannot be used in a function
    // that returns a value. The 0 only lets the caller carry on.
    ADD_FAILURE() << "no argument " << id << " in " << command.name;
    return 0;
}

// The root's match with the subcommand at `path` holding only `given`.
Match hand_made(const Command& root, const std::vector<std::string_view>& path, std::vector<Given> given) {
    // The commands from the root to the innermost one. It starts with the root, so it is never
    // empty and `back()` and `size() - 1` below are valid.
    std::vector<const Command*> chain{&root};
    for (std::string_view name : path) chain.push_back(&child(*chain.back(), name));
    Match innermost(*chain.back());
    // `given` was taken by value, so its values can be moved without touching the caller's table.
    for (Given& one : given) innermost.add(position(*chain.back(), one.id), std::move(one.value));
    // Wraps from the inside out, since a match has to be complete before its parent takes it over.
    // For `live start` the chain has three entries: level 2 puts `start` into `live`, level 1 puts
    // `live` into the root. With an empty path the loop does not run and the root's own match is
    // returned.
    for (std::size_t level = chain.size() - 1; level > 0; --level) {
        Match parent(*chain[level - 1]);
        parent.set_subcommand(chain[level]->name, std::move(innermost));
        innermost = std::move(parent);
    }
    return innermost;
}

TEST(Extraction, AFieldMissingFromTheMatchNamesItsId) {
    const Command root = rook::cli::build_command_tree();
    struct Case {
        std::vector<std::string_view> path;
        std::vector<Given> given;
        // Serves both outcomes: which of the two texts it is compared with depends on whether the
        // extraction succeeds.
        std::string_view outcome;  // the error message, or the rendering
    };
    // Each failing row gives some fields and leaves out the one that the message must name. An
    // absent flag is not read as false: `live list` with only `all` fails on `offline`, and
    // `_echo-commune` has to state `force` as false to get as far as `forward_to_self`. In the
    // last row the two fields left out come back as None and an empty list.
    const std::vector<Case> cases = {
        {{"setup"}, {}, "the following required argument was not provided: id"},
        {{"poll"}, {{"id", std::string("me")}}, "the following required argument was not provided: mode"},
        {{"send"}, {{"target", std::string("t")}}, "the following required argument was not provided: deferred"},
        {{"_psyche-wrapper"},
         {{"self_id", std::string("me")}, {"gen", std::uint32_t{3}}},
         "the following required argument was not provided: period"},
        {{"_echo-commune"},
         {{"force", false},
          {"session_uuid", std::string("u")},
          {"self_id", std::string("s")},
          {"psyche_id", std::string("p")}},
         "the following required argument was not provided: forward_to_self"},
        {{"live", "start"}, {}, "the following required argument was not provided: id"},
        {{"live", "pulse-wait"}, {}, "the following required argument was not provided: seconds"},
        {{"live", "list"}, {{"all", true}}, "the following required argument was not provided: offline"},
        {{"live", "fork"}, {{"src", std::string("a")}}, "the following required argument was not provided: new_id"},
        // Optional fields and lists may be absent altogether.
        {{"new-alarm"},
         {{"self_id", std::string("s")}, {"time_spec", std::string("t")}},
         R"(NewAlarm { self_id: "s", time_spec: "t", message_file: None, message: [] })"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (std::string_view w : c.path) line += std::string(w) + " ";
        SCOPED_TRACE(line);
        // The row is const, so path and values are copied into the call, and the table stays whole
        // while extraction empties the match.
        Match matched = hand_made(root, c.path, c.given);
        const auto result = rook::cli::extract_commands(matched);
        if (result.ok()) {
            // A row that should have failed ends here too, and then shows the rendering next to
            // the error message it expected.
            EXPECT_EQ(rook::cli::debug(result.value()), c.outcome);
        } else {
            EXPECT_EQ(result.error().kind, ErrorKind::MissingRequiredArgument);
            EXPECT_EQ(result.error().message(), c.outcome);
        }
    }
}

// A value of another type than its field's is the program's fault, not a
// missing argument: it is thrown for a harness to catch, and a program that
// lets it go ends with its message.
TEST(ExtractionDeathTest, AValueOfAnotherTypeIsAProgrammingError) {
    const Command root = rook::cli::build_command_tree();
    // Builds a new match on every call, because it runs twice: once for the exception and once for
    // the death. Building and extracting are both inside, so the exception is seen whichever of
    // them throws.
    const auto extract = [&] {
        Match matched =
            hand_made(root, {"_psyche-wrapper"}, {{"self_id", std::string("me")}, {"period", std::string("600")}});
        // The result does not matter, as the call is not expected to return one.
        static_cast<void>(rook::cli::extract_commands(matched));
    };
    const std::string message =
        "argot: programming error: a value of another type than its argument's was added to \"period\" of command "
        "\"_psyche-wrapper\"";
    try {
        extract();
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no programming error";
    } catch (const argot::ProgrammingError& error) {
        EXPECT_EQ(error.what(), message);
    }
    // The noexcept lambda turns the escaping exception into std::terminate, so the child process
    // really dies; an exception that merely left the statement would not count as a death. The
    // pattern is searched for in what the child writes to stderr, so a part of the message is
    // enough.
    EXPECT_DEATH([&]() noexcept { extract(); }(), "added to \"period\" of command \"_psyche-wrapper\"");
}

TEST(Extraction, ValuesAreMovedOutOfTheMatch) {
    const Command root = rook::cli::build_command_tree();
    // The first word is the program's name; the command line proper begins with `live`.
    const std::vector<std::string_view> argv = {"rook", "live", "context-save", "me", "a", "b"};
    // Comes from the real parser, unlike the matches above, and is not const because extraction
    // takes values out of it.
    auto matched = argot::parse(root, argv);
    ASSERT_TRUE(matched.ok());
    // Moves the whole `live` subcommand out of the match, down to the words of `summary`. The
    // match remains usable but is now like that of a bare root, so extract_commands at the end
    // reports a missing subcommand, not a missing field.
    auto first = rook::cli::extract_cli(matched.value());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(rook::cli::debug(*first.value().command),
              R"(Live { command: ContextSave { self_id: "me", summary: ["a", "b"] } })");
    // The subcommand went with the record; a second extraction finds nothing left.
    expect_error(error_of(rook::cli::extract_commands(matched.value())), ErrorKind::MissingSubcommand,
                 "a subcommand is required but one was not provided");
}

}  // namespace
