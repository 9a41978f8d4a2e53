// One declaration mistake per case, chosen with -DCASE_<mistake>: each must
// stop the compiler with a message naming the mistake, the command and the
// argument (expect_compile_error.cmake), with no check written here: parsing
// the tree checks it. Without a case the tree is right and compiles, so a
// failure is the check's and not a typo's.
#include <span>
#include <string_view>

#include "argot/decl/decl.hpp"
#include "argot/parse/parser.hpp"

namespace {

using argot::Action;
using argot::Arg;
using argot::ArgGroup;
using argot::Command;

// The alias that the duplicate alias case takes a second time.
constexpr std::string_view add_aliases[] = {"new"};
constexpr Command add{.name = "add", .aliases = add_aliases};

#if defined(CASE_duplicate_subcommand_name)
// Clashes with the name of add, its sibling under remote.
constexpr Command second{.name = "add"};
#elif defined(CASE_duplicate_subcommand_alias)
constexpr std::string_view second_aliases[] = {"new"};
// The name is new and the alias is not, so the check has to compare aliases as well as names.
constexpr Command second{.name = "create", .aliases = second_aliases};
#else
constexpr Command second{.name = "create"};
#endif

// These are ids, not long names; both belong to arguments of list.
constexpr std::string_view members[] = {"all", "offline"};
constexpr ArgGroup groups[] = {{.name = "Scope", .members = members}};

// The first block varies the flag offline, or adds a flag or option beside it; the second varies
// the positionals. In the negated name case, make_negatable claims --no-offline, which the next
// flag then declares. In the positional order case, mode is optional because it has a default, so
// the required id may not follow it.
constexpr Arg args[] = {
    Arg::flag("all", "all").with_short('a'),
#if defined(CASE_duplicate_argument_id)
    Arg::flag("all", "every"),
#elif defined(CASE_duplicate_long_name)
    Arg::flag("offline", "all"),
#elif defined(CASE_duplicate_short_name)
    Arg::flag("offline", "offline").with_short('a'),
#elif defined(CASE_conflict_names_unknown_argument)
    Arg::flag("offline", "offline").conflicts_with("al"),
#elif defined(CASE_conflict_names_its_own_argument)
    Arg::flag("offline", "offline").conflicts_with("offline"),
#elif defined(CASE_requirement_names_unknown_argument)
    Arg::flag("offline", "offline").requires_arg("al"),
#elif defined(CASE_group_names_unknown_argument)
    Arg::flag("offline", "offline"),
    Arg::flag("here", "here"),
#elif defined(CASE_negated_name_taken)
    Arg::flag("offline", "offline").make_negatable(),
    Arg::flag("no_offline", "no-offline"),
#elif defined(CASE_delimiter_not_punctuation)
    Arg::flag("offline", "offline"),
    Arg::option("arch").with_action(Action::Append).with_delimiter('x'),
#elif defined(CASE_completion_on_a_value_that_is_not_text_or_a_path)
    Arg::flag("offline", "offline"),
    Arg::option("jobs").with_type(argot::ValueType::U64).completes(argot::Complete::Directories),
#elif defined(CASE_too_many_conflicts_on_one_argument)
    Arg::flag("offline", "offline")
        .conflicts_with("all")
        .conflicts_with("here")
        .conflicts_with("there")
        .conflicts_with("near")
        .conflicts_with("far"),
#else
    Arg::flag("offline", "offline").conflicts_with("all"),
#endif
#if defined(CASE_required_positional_after_optional)
    Arg::positional("mode").with_default("listen"),
    Arg::positional("id").make_required(),
#elif defined(CASE_list_positional_not_last)
    Arg::positional("words").with_action(Action::Append),
    Arg::positional("id"),
#else
    Arg::positional("id").make_required(),
    Arg::positional("mode").with_default("listen"),
    Arg::positional("words").with_action(Action::Append),
#endif
};
#if defined(CASE_group_names_unknown_argument)
// One letter short of "offline", while the arguments do declare the id "offline", so the group's
// list alone is wrong.
constexpr std::string_view wrong_members[] = {"all", "offlin"};
constexpr ArgGroup wrong_groups[] = {{.name = "Scope", .members = wrong_members}};
constexpr Command list{.name = "list", .args = args, .groups = wrong_groups};
#else
constexpr Command list{.name = "list", .args = args, .groups = groups};
#endif

// The tree holds pointers, so each command must be an object with static storage, as constexpr
// variables at namespace scope are.
constexpr const Command* remote_subs[] = {&add, &second, &list};
// A level between the root and the commands that carry most of the mistakes: the check must go
// down two levels to find them.
constexpr Command remote{.name = "remote", .subcommands = remote_subs};
constexpr const Command* top[] = {&remote};

#if defined(CASE_positionals_beside_subcommands)
// The root also has the subcommand remote, so a bare word could mean either a file or a
// subcommand.
constexpr Arg root_args[] = {Arg::positional("file")};
#elif defined(CASE_global_name_taken_below)
// A global flag also holds in the commands below, and list, two levels down, has its own --all.
// The ids differ, "everything" and "all", so the long name is what clashes.
constexpr Arg root_args[] = {Arg::flag("everything", "all").make_global()};
#else
constexpr Arg root_args[] = {Arg::flag("verbose", "verbose")};
#endif
constexpr Command root{.name = "tool", .args = root_args, .subcommands = top};

}  // namespace

// The root is a template argument, not a function argument, so the compiler sees the whole tree
// while it compiles this function. Nobody has to call it for a case to fail.
argot::Result<argot::Match> parse_tool(std::span<const std::string_view> words) {
    return argot::parse<root>(words);
}
