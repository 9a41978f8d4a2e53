// From the engine's match to the records: one generic walk over each record's
// description, field by field in declaration order.
#include <filesystem>
#include <optional>
#include <type_traits>
#include <utility>

#include "argot/path.hpp"
#include "cli/command_tree.hpp"
#include "cli/parse.hpp"

namespace rook::cli {
namespace {

using namespace grammar;

ParseError missing_subcommand() {
    return {ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"};
}

ParseError unrecognized_subcommand(std::string_view name) {
    return {ErrorKind::InvalidSubcommand, "the subcommand '" + std::string(name) + "' wasn't recognized"};
}

ParseError missing_argument(std::string_view id) {
    return {ErrorKind::MissingRequiredArgument, "the following required argument was not provided: " + std::string(id)};
}

// The engine keeps a path as the word it was given; the record's path is made
// here and only here.
std::filesystem::path adopt(const argot::PathWord& word) {
    return argot::path_from_utf8(word.bytes);
}
template <class Stored>
Stored adopt(Stored value) {
    return value;
}

template <class Group>
Result<Group> extract_group(argot::Match& parent);

template <class Record>
Result<Record> extract_record(argot::Match& match);

using Failure = std::optional<ParseError>;

template <class Record, class Member>
bool fill(Record& record, const Field<Record, Member>& field, argot::Match& match, Failure& failure) {
    using Stored = typename FieldTraits<Member>::stored;
    const std::string_view id = field.arg.id;
    if constexpr (FieldTraits<Member>::action == Action::Append) {
        record.*field.member = match.take_all<Stored>(id);
    } else if constexpr (is_optional<Member>) {
        if (auto value = match.take_one<Stored>(id)) record.*field.member = adopt(std::move(*value));
    } else {
        auto value = match.take_one<Stored>(id);
        if (!value) {
            failure = missing_argument(id);
            return false;
        }
        record.*field.member = adopt(std::move(*value));
    }
    return true;
}

template <class Record, class Member>
bool fill(Record& record, const SubcommandField<Record, Member>& field, argot::Match& match, Failure& failure) {
    static_assert(!is_optional<Member>, "an optional subcommand is read by extract_cli");
    auto group = extract_group<Member>(match);
    if (!group) {
        failure = std::move(group).error();
        return false;
    }
    record.*field.member = std::move(group).value();
    return true;
}

template <class Record>
Result<Record> extract_record(argot::Match& match) {
    Record record{};
    Failure failure;
    std::apply([&](const auto&... field) { static_cast<void>((fill(record, field, match, failure) && ...)); },
               description<Record>.fields);
    if (failure) return std::move(*failure);
    return record;
}

// The first alternative whose name equals the matched name, in declaration order.
template <class Group, class... Alternatives>
Result<Group> dispatch(std::string_view name, argot::Match& match, std::variant<Alternatives...>* /*tag*/) {
    std::optional<Result<Group>> result;
    const auto try_one = [&]<class Alternative>(std::type_identity<Alternative>) {
        if (name != description<Alternative>.name) return false;
        Result<Alternative> record = extract_record<Alternative>(match);
        if (record) {
            result.emplace(Group{std::move(record).value()});
        } else {
            result.emplace(std::move(record).error());
        }
        return true;
    };
    (try_one(std::type_identity<Alternatives>{}) || ...);
    if (!result) return unrecognized_subcommand(name);
    return std::move(*result);
}

template <class Group>
Result<Group> extract_group(argot::Match& parent) {
    auto sub = parent.take_subcommand();
    if (!sub) return missing_subcommand();
    return dispatch<Group>(sub->name, sub->match, static_cast<typename Group::Variant*>(nullptr));
}

template <class... Alternatives>
bool is_name_of(std::string_view name, std::variant<Alternatives...>* /*tag*/) {
    return ((name == description<Alternatives>.name) || ...);
}

}  // namespace

bool is_top_level_name(std::string_view name) {
    return is_name_of(name, static_cast<Commands::Variant*>(nullptr));
}

Result<Cli> extract_cli(argot::Match& root) {
    Cli cli;
    const auto name = root.subcommand_name();
    if (name && is_top_level_name(*name)) {
        Result<Commands> command = extract_commands(root);
        if (!command) return std::move(command).error();
        cli.command = std::move(command).value();
    }
    return cli;
}

Result<Commands> extract_commands(argot::Match& root) {
    return extract_group<Commands>(root);
}

Result<LiveCommands> extract_live_commands(argot::Match& live) {
    return extract_group<LiveCommands>(live);
}

}  // namespace rook::cli
