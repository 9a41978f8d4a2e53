#include "argot/check.hpp"

#include <cstdint>
#include <vector>

#include "argot/error.hpp"
#include "argot/index.hpp"
#include "argot/value.hpp"

namespace argot {
namespace {

using MaybeError = std::optional<ParseError>;

MaybeError check_subcommand(const CommandPath& at, const Match& match) {
    if (at.command->subcommand_required && !match.subcommand_name()) return missing_subcommand(at);
    return std::nullopt;
}

MaybeError check_conflicts(const CommandPath& at, const Match& match) {
    const Command& command = *at.command;
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (!match.has(i)) continue;
        for (std::string_view other : command.args[i].conflicts) {
            if (other.empty()) continue;
            const auto j = arg_index(command.args, other);
            if (j && match.has(*j)) return argument_conflict(at, command.args[i], command.args[*j]);
        }
    }
    return std::nullopt;
}

MaybeError check_required(const CommandPath& at, const Match& match) {
    const Command& command = *at.command;
    std::vector<const Arg*> missing;
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (command.args[i].must_be_given() && !match.has(i)) missing.push_back(&command.args[i]);
    }
    if (missing.empty()) return std::nullopt;
    return missing_required(at, missing);
}

// Named only for an error: every command with fields has a group, and
// naming its members on each parse cost most of a parse's allocations.
std::vector<const Arg*> members_of(const Command& command, const ArgGroup& group) {
    std::vector<const Arg*> members;
    for (std::string_view id : group.members) {
        if (const auto index = arg_index(command.args, id)) members.push_back(&command.args[*index]);
    }
    return members;
}

MaybeError check_groups(const CommandPath& at, const Match& match) {
    const Command& command = *at.command;
    for (const ArgGroup& group : command.groups) {
        // Most groups only name their members; counting them would cost
        // every parse a lookup per member for nothing.
        if (!group.required && group.multiple) continue;
        std::size_t given = 0;
        for (std::string_view id : group.members) {
            const auto index = arg_index(command.args, id);
            given += index && match.has(*index) ? 1 : 0;
        }
        if (group.required && given == 0) return missing_required(at, members_of(command, group));
        if (!group.multiple && given > 1) return only_one_of(at, members_of(command, group));
    }
    return std::nullopt;
}

// Flags record false, counted flags 0, and defaults apply as if given, so a consumer finds a
// value for every flag and every argument with a default.
MaybeError fill_absent(const CommandPath& at, Match& match) {
    const Command& command = *at.command;
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        const Arg& arg = command.args[i];
        if (match.has(i)) continue;
        if (arg.action == Action::SetTrue) {
            match.add(i, Value{false});
        } else if (arg.is_counted()) {
            match.add(i, Value{std::uint64_t{0}});
        } else if (arg.default_value && arg.takes_value()) {
            if (auto problem = match.store(i, arg.type, *arg.default_value)) {
                return invalid_value(at, arg, *arg.default_value, *problem);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

MaybeError check_and_complete(const CommandPath& at, Match& match) {
    // What the command declares nothing for costs nothing; a command without
    // an index is checked throughout.
    const CommandIndex* index = at.command->index;
    const bool conflicts = index == nullptr || index->any_conflicts;
    const bool required = index == nullptr || index->any_must_be_given;
    const bool groups = index == nullptr || index->any_constraining_group;
    if (auto failure = check_subcommand(at, match)) return failure;
    if (auto failure = conflicts ? check_conflicts(at, match) : std::nullopt) return failure;
    if (auto failure = required ? check_required(at, match) : std::nullopt) return failure;
    if (auto failure = groups ? check_groups(at, match) : std::nullopt) return failure;
    return fill_absent(at, match);
}

}  // namespace argot
