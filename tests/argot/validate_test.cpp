// Declaration mistakes found in a tree: one small tree per mistake, each with
// the place the finding must name, and trees that are right however unusual.
// The table is checked twice: at compile time, where programs use it, and at
// run time, where a failing case says which one it is.
#include "argot/decl/validate.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "argot/decl/decl.hpp"

namespace {

using namespace argot;

// Append is what turns a positional into a list that takes more than one word. The result is not
// trailing; `positional_args` adds that itself with make_trailing.
constexpr Arg list_of(std::string_view id) {
    return Arg::positional(id).with_action(Action::Append);
}

// ---- trees with one mistake each ----------------------------------------------

// Siblings under `tool`; the mistakes of subcommand words sit one level down,
// under `remote`, so that the path shows.
constexpr std::string_view add_aliases[] = {"new"};
// Holds the same word as `add_aliases`, while the names `add` and `create` differ, so that
// `Under<&add, &create>` clashes on an alias alone.
constexpr std::string_view create_aliases[] = {"new"};
// The command with these aliases is named `view`, so the repeated `show` clashes with nothing but
// itself.
constexpr std::string_view self_aliases[] = {"show", "show"};
constexpr std::string_view own_name_aliases[] = {"get"};
// This alias is also the name of `build`, and the order of siblings decides the finding. With make
// first, build's name is the one already taken (duplicate_subcommand_name on `build`). With build
// first, make's alias is at fault (duplicate_subcommand_alias on `make`).
constexpr std::string_view make_aliases[] = {"build"};
constexpr Command add{.name = "add", .aliases = add_aliases};
// Has no aliases, so the name is all that it shares with `add`.
constexpr Command add_again{.name = "add"};
constexpr Command create{.name = "create", .aliases = create_aliases};
constexpr Command show{.name = "view", .aliases = self_aliases};
constexpr Command get{.name = "get", .aliases = own_name_aliases};
constexpr Command make{.name = "make", .aliases = make_aliases};
constexpr Command build{.name = "build"};

// Builds `tool remote <subs...>` from the addresses of commands. Each argument must point to an
// object with static storage, because the pointer is a template argument. Every different list of
// commands is a type of its own, with its own `root` to name in the table.
template <const Command*... subs>
struct Under {
    // A static member, so that its address can be part of a constant tree that outlives any
    // function call.
    static constexpr const Command* list[] = {subs...};
    static constexpr Command remote{.name = "remote", .subcommands = list};
    static constexpr const Command* top[] = {&remote};
    static constexpr Command root{.name = "tool", .subcommands = top};
};

// Arguments of `tool list`.
constexpr std::span<const ArgGroup> no_groups{};

// Takes the arrays by reference, so they too must have static storage. The size comes along with
// the type, and the default lets a case without groups name just its arguments.
template <const auto& args, const auto& groups = no_groups>
struct Listing {
    static constexpr Command list{.name = "list", .args = args, .groups = groups};
    static constexpr const Command* top[] = {&list};
    static constexpr Command root{.name = "tool", .subcommands = top};
};

// A value type is part of the constant tree, a choice's words included.
constexpr std::string_view shades[] = {"light", "dark"};
constexpr Arg with_choice[] = {Arg::option("shade").with_choices(shades)};
// Passing the tree as a template argument demands that everything reachable from it is a constant.
// This line stops compiling if the words of a choice can no longer be used that way.
static_assert(check_tree<Listing<with_choice>::root>());

// The long names differ, so the id is the only thing shared.
constexpr Arg same_id[] = {Arg::flag("all", "all"), Arg::flag("all", "every")};
// The ids differ and the long name is shared. The finding names the later argument, `offline`,
// with the shared word `all` as the name.
constexpr Arg same_long[] = {Arg::flag("all", "all"), Arg::flag("offline", "all")};
// The finding gives the short name as text, so the table expects the one-letter string "a".
constexpr Arg same_short[] = {Arg::flag("all", "all").with_short('a'), Arg::flag("any", "any").with_short('a')};
// `al` is a prefix of the declared `all`: an id has to match in full, and a beginning of one still
// counts as unknown.
constexpr Arg conflict_unknown[] = {Arg::flag("all", "all"), Arg::flag("offline", "offline").conflicts_with("al")};
constexpr Arg conflict_self[] = {Arg::flag("offline", "offline").conflicts_with("offline")};
// `key` is declared after the argument that refers to it, so the finding rests on the misspelled
// `kee` and not on the order of declaration.
constexpr Arg requires_unknown[] = {Arg::flag("sign", "sign").requires_arg("kee"), Arg::option("key")};
constexpr Arg unless_unknown[] = {Arg::option("file").required_unless("stdn"), Arg::flag("stdin", "stdin")};
constexpr Arg requires_self[] = {Arg::flag("sign", "sign").requires_arg("sign")};
// The two settings contradict each other: an argument that is required in any case cannot be
// excused by `stdin`. That id does exist, so the case cannot pass as an unknown name.
constexpr Arg unless_required[] = {Arg::option("file").make_required().required_unless("stdin"),
                                   Arg::flag("stdin", "stdin")};
constexpr Arg grouped[] = {Arg::flag("all", "all")};
constexpr std::string_view group_members[] = {"all", "here"};
// `all` is declared and `here` is not, so the check has to go past the first member. For a group
// the finding carries the group's name where other findings carry an argument's id.
constexpr ArgGroup groups_unknown[] = {{.name = "Scope", .members = group_members}};
// Positionals are filled in order, so a required one behind an optional one would leave a single
// word ambiguous. The finding names the required `mode` as the argument and the optional `id`
// before it as the name.
constexpr Arg optional_then_required[] = {Arg::positional("id"), Arg::positional("mode").make_required()};
// `mode` is marked required, yet its default means that it may be left out, so it counts as
// optional for whatever follows. In `positional_args` the same declaration is right, because no
// required positional comes after it.
constexpr Arg default_then_required[] = {Arg::positional("mode").make_required().with_default("listen"),
                                         Arg::positional("id").make_required()};
// The flag between the two positionals must not hide the clash. Here the earlier argument,
// `words`, is the one at fault, and `tail` is given as the name.
constexpr Arg list_then_more[] = {list_of("words"), Arg::flag("all", "all"), Arg::positional("tail")};
constexpr Arg positional_root_args[] = {Arg::flag("all", "all"), Arg::positional("file")};
constexpr const Command* positional_root_subs[] = {&add};
// The mistake sits on the root itself, so the expected path is just `tool`. The name in the
// finding is that of the subcommand, `add`.
constexpr Command positional_root{.name = "tool", .args = positional_root_args, .subcommands = positional_root_subs};

// Globals and the commands below them: `tool` declares `globals`, its
// subcommand `list` declares `below`.
template <const auto& globals, const auto& below, bool versioned = false>
struct Globals {
    static constexpr Command list{.name = "list", .version = versioned ? "2.0" : "", .args = below};
    static constexpr const Command* top[] = {&list};
    static constexpr Command root{.name = "tool", .args = globals, .subcommands = top};
};
// The id `everything` differs from the id `all` below, so that the long name is the only clash.
constexpr Arg global_all[] = {Arg::flag("everything", "all").make_global()};
constexpr Arg global_a[] = {Arg::flag("any", "any").with_short('a').make_global()};
// Nothing declared in `list` uses `h`; the clash is with the built-in help.
constexpr Arg global_host[] = {Arg::option("host").with_short('h').make_global()};
// Clashes only where the command below has a version, which is why its case passes `true` for
// `versioned`.
constexpr Arg global_version[] = {Arg::flag("release", "version").make_global()};
// Used with `Listing`, since a positional marked global is a mistake in the command that declares
// it, whatever lies below.
constexpr Arg global_file[] = {Arg::positional("file").make_global()};
// The one flag here shares no name with the globals it is paired with, so those findings can come
// only from the built-in names.
constexpr Arg no_args[] = {Arg::flag("here", "here")};
constexpr Arg declares_all[] = {Arg::flag("all", "all")};
constexpr Arg declares_a[] = {Arg::flag("ace", "ace").with_short('a')};
constexpr Arg counted_with_default[] = {Arg::flag("verbose", "verbose").counted().with_default("1")};
// The type is set after counted(), so it replaces whatever type counting had chosen, and the check
// has to see the mismatch.
constexpr Arg counted_as_text[] = {Arg::flag("verbose", "verbose").counted().with_type(ValueType::Text)};
constexpr Arg counted_with_env[] = {Arg::flag("verbose", "verbose").counted().with_env("TOOL_VERBOSE")};
// The id and long name are `manual`, so the check must go by the action and not by the word help.
constexpr Arg help_with_env[] = {Arg::flag("manual", "manual").with_action(Action::Help).with_env("TOOL_HELP")};
constexpr Arg env_empty[] = {Arg::option("color").with_env("")};
// A digit is refused only at the front: `_tool_Color_1` in `good_globals` ends in one and is
// accepted.
constexpr Arg env_digit_first[] = {Arg::option("color").with_env("1COLOR")};
constexpr Arg env_dash[] = {Arg::option("color").with_env("TOOL-COLOR")};
constexpr std::string_view visible_build[] = {"build"};
// Declares `build` as a visible alias and has no plain ones, so the case fails if the check looks
// only at `aliases`.
constexpr Command make_shown{.name = "make", .visible_aliases = visible_build};

// Ten levels down, more than a finding keeps: the path keeps the innermost.
constexpr Arg deep_args[] = {Arg::flag("all", "all"), Arg::flag("any", "all")};
// Two ids share the long name `all`, which puts the mistake at the very bottom of the chain.
constexpr Command level10{.name = "l10", .args = deep_args};
// Wraps one command in a parent named `lx`. Nesting works because `command` is itself a static
// object and can be the next argument; each step is a different type, so the parents are separate
// objects despite the common name.
template <const Command& below>
struct Level {
    static constexpr const Command* subs[] = {&below};
    static constexpr Command command{.name = "lx", .subcommands = subs};
};
// Eight wrappers stand between `l1` and `l10`, ten levels in all. The expected path keeps the last
// eight, seven `lx` and `l10`, and puts `...` in place of `l1` and the outermost `lx`.
constexpr const Command* deep_subs[] = {
    &Level<Level<Level<Level<Level<Level<Level<Level<level10>::command>::command>::command>::command>::command>::
                     command>::command>::command};
constexpr Command deep{.name = "l1", .subcommands = deep_subs};

struct Case {
    std::string_view label;
    // A reference, so a constant table needs trees with static storage.
    const Command& root;
    TreeMistake mistake;
    // The command names from the root down, joined by single blanks.
    std::string_view path;
    // Who bears the mistake: a subcommand's name, an argument's id or a group's name, depending on
    // the mistake.
    std::string_view argument;
    // The word that is wrong or taken. Where the mistake lies between two positionals it is the id
    // of the other one.
    std::string_view name;
};

using M = TreeMistake;

// clang-format off
constexpr Case bad_trees[] = {
    {"two subcommands of one name", Under<&add, &add_again>::root, M::duplicate_subcommand_name, "tool remote", "add", "add"},
    {"a name that a sibling has as alias", Under<&make, &build>::root, M::duplicate_subcommand_name, "tool remote", "build", "build"},
    {"an alias of two siblings", Under<&add, &create>::root, M::duplicate_subcommand_alias, "tool remote", "create", "new"},
    {"an alias that a sibling has as name", Under<&build, &make>::root, M::duplicate_subcommand_alias, "tool remote", "make", "build"},
    {"an alias twice on one subcommand", Under<&show>::root, M::duplicate_subcommand_alias, "tool remote", "view", "show"},
    {"an alias equal to its own name", Under<&get>::root, M::duplicate_subcommand_alias, "tool remote", "get", "get"},
    {"two arguments of one id", Listing<same_id>::root, M::duplicate_argument_id, "tool list", "all", "all"},
    {"two arguments of one long name", Listing<same_long>::root, M::duplicate_long_name, "tool list", "offline", "all"},
    {"two arguments of one short name", Listing<same_short>::root, M::duplicate_short_name, "tool list", "any", "a"},
    {"a conflict naming no argument", Listing<conflict_unknown>::root, M::conflict_names_unknown_argument, "tool list", "offline", "al"},
    {"a conflict naming its own argument", Listing<conflict_self>::root, M::conflict_names_its_own_argument, "tool list", "offline", "offline"},
    {"a requirement naming no argument", Listing<requires_unknown>::root, M::requirement_names_unknown_argument, "tool list", "sign", "kee"},
    {"a required-unless naming no argument", Listing<unless_unknown>::root, M::requirement_names_unknown_argument, "tool list", "file", "stdn"},
    {"a required argument that another would excuse", Listing<unless_required>::root, M::required_unless_on_a_required_argument, "tool list", "file", "stdin"},
    {"a requirement naming its own argument", Listing<requires_self>::root, M::requirement_names_its_own_argument, "tool list", "sign", "sign"},
    {"a group naming no argument", Listing<grouped, groups_unknown>::root, M::group_names_unknown_argument, "tool list", "Scope", "here"},
    {"a required positional after an optional one", Listing<optional_then_required>::root, M::required_positional_after_optional, "tool list", "mode", "id"},
    {"a required positional after one with a default", Listing<default_then_required>::root, M::required_positional_after_optional, "tool list", "id", "mode"},
    {"a list positional before another", Listing<list_then_more>::root, M::list_positional_not_last, "tool list", "words", "tail"},
    {"a positional beside subcommands", positional_root, M::positionals_beside_subcommands, "tool", "file", "add"},
    {"a visible alias that a sibling has as name", Under<&build, &make_shown>::root, M::duplicate_subcommand_alias, "tool remote", "make", "build"},
    {"a global positional", Listing<global_file>::root, M::global_positional, "tool list", "file", "file"},
    {"a global's long name declared below", Globals<global_all, declares_all>::root, M::global_name_taken_below, "tool list", "everything", "all"},
    {"a global's short name declared below", Globals<global_a, declares_a>::root, M::global_name_taken_below, "tool list", "any", "a"},
    {"a global named like the built-in help", Globals<global_host, no_args>::root, M::global_name_taken_below, "tool list", "host", "h"},
    {"a global named like a version below", Globals<global_version, no_args, true>::root, M::global_name_taken_below, "tool list", "release", "version"},
    {"a counted flag with a default", Listing<counted_with_default>::root, M::counted_flag_with_value_settings, "tool list", "verbose", "verbose"},
    {"a counted flag of another value type", Listing<counted_as_text>::root, M::counted_flag_with_value_settings, "tool list", "verbose", "verbose"},
    {"a counted flag with a variable", Listing<counted_with_env>::root, M::environment_variable_on_a_counted_flag, "tool list", "verbose", "TOOL_VERBOSE"},
    {"a help flag with a variable", Listing<help_with_env>::root, M::environment_variable_on_a_help_or_version_flag, "tool list", "manual", "TOOL_HELP"},
    {"an empty variable name", Listing<env_empty>::root, M::environment_variable_name_is_not_a_name, "tool list", "color", ""},
    {"a variable name starting with a digit", Listing<env_digit_first>::root, M::environment_variable_name_is_not_a_name, "tool list", "color", "1COLOR"},
    {"a variable name with a dash", Listing<env_dash>::root, M::environment_variable_name_is_not_a_name, "tool list", "color", "TOOL-COLOR"},
    {"a mistake deeper than the path keeps", deep, M::duplicate_long_name, "... lx lx lx lx lx lx lx l10", "any", "all"},
};
// clang-format on

std::string path_of(const TreeFinding& found) {
    // The first call has no buffer and serves to learn the length, so that the string has its full
    // size before the second call writes into it. Both calls must get the same command, or the
    // length would not fit the text.
    std::string path(tree_check::write_path(found.command, nullptr), '\0');
    tree_check::write_path(found.command, path.data());
    return path;
}

// Compares everything but the path, which only the run-time test checks.
constexpr bool found_as_expected(const Case& c) {
    const TreeFinding found = first_tree_mistake(c.root);
    return found.mistake == c.mistake && found.argument == c.argument && found.name == c.name;
}

constexpr bool all_found() {
    for (const Case& c : bad_trees) {
        // One miss ends the loop, and the plain false does not tell which row it was; the run-time
        // test gives the label.
        if (!found_as_expected(c)) return false;
    }
    return true;
}
static_assert(all_found());

TEST(TreeCheck, NamesEachMistakeWhereItIs) {
    for (const Case& c : bad_trees) {
        // Puts the label of the row into every failure below, since all rows fail on the same
        // lines.
        SCOPED_TRACE(c.label);
        const TreeFinding found = first_tree_mistake(c.root);
        // The checks are EXPECT and not ASSERT, so a wrong finding shows all four of its parts and
        // the remaining rows still run.
        EXPECT_EQ(found.mistake, c.mistake);
        EXPECT_EQ(path_of(found), c.path);
        EXPECT_EQ(found.argument, c.argument);
        EXPECT_EQ(found.name, c.name);
    }
}

// ---- trees without mistakes ---------------------------------------------------

// Built-ins are the engine's, not the declaration's: a program may declare
// its own help and version and so replace them.
constexpr Arg own_builtins_args[] = {
    Arg::flag("help", "help").with_short('h'),
    Arg::flag("version", "version").with_short('V'),
};
constexpr Arg own_help_args[] = {Arg::positional("topic")};
// The same object stands under both `tool` and `live`, so a command may be shared between parents.
constexpr Command own_help_with_topic{.name = "help", .args = own_help_args};

// Positionals in every allowed order: required ones first, then optional
// ones or ones with a default, a list last; options between them.
constexpr Arg positional_args[] = {
    Arg::positional("id").make_required(),
    Arg::option("period").with_short('p'),
    Arg::positional("mode").make_required().with_default("listen"),
    Arg::positional("from"),
    Arg::flag("all", "all").conflicts_with("here"),
    Arg::flag("here", "here").conflicts_with("all"),
    list_of("words").make_trailing(),
};
// A group may mix positionals and options and need not list them all: `period` is left out.
constexpr std::string_view positional_members[] = {"id", "mode", "from", "all", "here", "words"};
// The second group has no members, which is allowed.
constexpr ArgGroup positional_groups[] = {{.name = "Send", .members = positional_members}, {.name = "Empty"}};
constexpr std::string_view send_alias_names[] = {"deliver", "post"};
constexpr Command send{
    .name = "send", .aliases = send_alias_names, .args = positional_args, .groups = positional_groups};

// The same names at another level, or under another parent, are no clash.
constexpr Arg stop_args[] = {Arg::positional("id"), Arg::flag("all", "all").with_short('a')};
constexpr Command stop{.name = "stop", .args = stop_args};
// Carries the name of the top-level `send` but sits under `live`, where it has no sibling of that
// name.
constexpr Command inner_send{.name = "send", .args = stop_args};
constexpr const Command* live_subs[] = {&stop, &inner_send, &own_help_with_topic};
// subspan(1) drops the positional `id`, which would be a mistake beside subcommands. What is left,
// the flag `all`, is declared again by `stop` below; that is fine because it is not global.
constexpr Command live{.name = "live", .args = std::span<const Arg>(stop_args).subspan(1), .subcommands = live_subs};

constexpr const Command* root_subs[] = {&send, &stop, &live, &own_help_with_topic};
// With a version set and its own help and version flags declared, the root has both built-ins
// replaced at once.
constexpr Command root{.name = "tool", .version = "1.0", .args = own_builtins_args, .subcommands = root_subs};
constexpr Command bare{.name = "bare"};

// A global counted flag, and a global -V beside a version: below, where
// there is no version, the name is free.
constexpr Arg good_globals[] = {Arg::option("color_1", "color").with_env("_tool_Color_1").make_global(),
                                Arg::flag("verbose", "verbose").with_short('v').counted().make_global(),
                                Arg::flag("release", "release").with_short('V').make_global()};
using GoodGlobals = Globals<good_globals, stop_args>;

// If one of these trees had a mistake, the build would stop here, before the tests run.
static_assert(check_tree<root>());
static_assert(check_tree<bare>());
static_assert(check_tree<GoodGlobals::root>());

TEST(TreeCheck, AcceptsTreesWithoutMistakes) {
    // A finding converts to false when the tree has no mistake.
    EXPECT_FALSE(first_tree_mistake(root));
    EXPECT_FALSE(first_tree_mistake(bare));
    // `live` is checked here as a root in its own right, and not just as a part of `tool`.
    EXPECT_FALSE(first_tree_mistake(live));
    EXPECT_FALSE(first_tree_mistake(GoodGlobals::root));
}

}  // namespace
