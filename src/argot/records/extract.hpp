// From the engine's match to the records: one walk over each record's
// description, field by field in declaration order. Each field's argument is
// found while compiling, so a read goes straight to its position.
//
//     argot::Result<tool::Cli> cli = argot::records::extract_record<tool::Cli>(match);
//
// A required value missing from the match, a missing or unknown subcommand
// are errors (the parser rejects such lines first, so they guard matches it
// does not make): "the following required argument was not provided: ID",
// "a subcommand is required but one was not provided", "the subcommand 'NAME'
// wasn't recognized". An optional group (`std::optional<Commands> command`)
// holds a command only when the match names one of the group's own.
//
// records/parse.hpp goes from the words to the record in one call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "argot/error.hpp"
#include "argot/match.hpp"
#include "argot/records/tree.hpp"
#include "argot/result.hpp"

namespace argot::records {

ParseError missing_subcommand();
ParseError unrecognized_subcommand(std::string_view name);
ParseError missing_argument(std::string_view id);

// Where a field's argument stands in its command, with the type of its values.
template <class Record, class FieldConstant>
inline constexpr ArgRef<
    typename FieldTraits<typename std::remove_cvref_t<decltype(FieldConstant::value)>::member_type>::stored>
    arg_ref_of{CommandOf<Record>::args, FieldConstant::value.arg.id};

template <class Group>
Result<Group> extract_group(Match& parent);
template <class Group>
bool is_command_name(std::string_view name);

template <class Record, class FieldConstant>
bool extract_field(Record& record, Match& match, std::optional<ParseError>& failure) {
    constexpr const auto& field = FieldConstant::value;
    using Member = typename std::remove_cvref_t<decltype(field)>::member_type;
    if constexpr (is_subcommand_field<std::remove_cvref_t<decltype(field)>>) {
        using Group = typename StripOptional<Member>::type;
        if constexpr (is_optional<Member>) {
            const auto name = match.subcommand_name();
            if (!name || !is_command_name<Group>(*name)) return true;
        }
        Result<Group> group = extract_group<Group>(match);
        if (!group) {
            failure = std::move(group).error();
            return false;
        }
        record.*field.member = std::move(group).value();
    } else if constexpr (field.arg.is_counted() && counts_into<Member>) {
        constexpr ArgRef<std::uint64_t> arg{CommandOf<Record>::args, field.arg.id};
        // A count beyond what the member holds stays at its largest value.
        const std::uint64_t count = match.take_one(arg).value_or(0);
        constexpr std::uint64_t largest = std::numeric_limits<Member>::max();
        record.*field.member = static_cast<Member>(std::min(count, largest));
    } else if constexpr (FieldTraits<Member>::known) {  // else field() has said why not
        using Traits = FieldTraits<Member>;
        constexpr auto arg = arg_ref_of<Record, FieldConstant>;
        if constexpr (Traits::action == Action::Append) {
            auto values = match.take_all(arg);
            if constexpr (std::is_same_v<Member, std::remove_cvref_t<decltype(values)>>) {
                record.*field.member = std::move(values);
            } else {
                for (auto& value : values) (record.*field.member).push_back(Traits::from_stored(std::move(value)));
            }
        } else if constexpr (is_optional<Member>) {
            if (auto value = match.take_one(arg)) record.*field.member = Traits::from_stored(std::move(*value));
        } else {
            auto value = match.take_one(arg);
            if (!value) {
                failure = missing_argument(field.arg.id);
                return false;
            }
            record.*field.member = Traits::from_stored(std::move(*value));
        }
    }
    return true;
}

template <class Record>
Result<Record> extract_record(Match& match) {
    Record record{};
    std::optional<ParseError> failure;
    visit_fields<Record>([&](auto field) { return extract_field<Record, decltype(field)>(record, match, failure); });
    if (failure) return std::move(*failure);
    return record;
}

// The first alternative whose name equals the matched name, in declaration order.
template <class Group, class... Alternatives>
Result<Group> dispatch(std::string_view name, Match& match, std::variant<Alternatives...>* /*tag*/) {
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
Result<Group> extract_group(Match& parent) {
    auto sub = parent.take_subcommand();
    if (!sub) return missing_subcommand();
    return dispatch<Group>(sub->name, sub->match, static_cast<typename Group::Variant*>(nullptr));
}

template <class... Alternatives>
bool is_name_of(std::string_view name, std::variant<Alternatives...>* /*tag*/) {
    return ((name == description<Alternatives>.name) || ...);
}

// True for the names of a group's commands; aliases are not names.
template <class Group>
bool is_command_name(std::string_view name) {
    return is_name_of(name, static_cast<typename Group::Variant*>(nullptr));
}

}  // namespace argot::records
