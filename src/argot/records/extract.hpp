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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "argot/error/error.hpp"
#include "argot/parse/match.hpp"
#include "argot/records/tree.hpp"
#include "argot/parse/result.hpp"

namespace argot::records {

// Each sets the failure out of line, so that the extraction of each field
// and group, compiled once for each, carries no copy of an error's assignment.
void fail_missing_subcommand(std::optional<ParseError>& failure);
void fail_unrecognized_subcommand(std::optional<ParseError>& failure, std::string_view name);
void fail_missing_argument(std::optional<ParseError>& failure, std::string_view id);

// Where a field's argument stands in its command, with the type of its values.
template <class Record, class FieldConstant>
inline constexpr ArgRef<
    typename FieldTraits<typename std::remove_cvref_t<decltype(FieldConstant::value)>::member_type>::stored>
    arg_ref_of{CommandOf<Record>::args, NamedEntry<FieldConstant>::arg.id};

template <class Record>
bool extract_fields(Record& record, Match& match, std::optional<ParseError>& failure);
template <class Group>
bool extract_group_into(Group& group, Match& parent, std::optional<ParseError>& failure);
template <class Group>
bool holds_own_command(const Match& parent);
template <class Group>
bool holds_own_command_at(const Match& parent, std::size_t position);

template <class Record, class FieldConstant>
bool extract_field(Record& record, Match& match, std::optional<ParseError>& failure) {
    constexpr const auto& field = FieldConstant::value;
    using Member = typename std::remove_cvref_t<decltype(field)>::member_type;
    if constexpr (is_subcommand_field<std::remove_cvref_t<decltype(field)>>) {
        using Group = typename StripOptional<Member>::type;
        if constexpr (is_optional<Member>) {
            if (!holds_own_command<Group>(match)) return true;
            return extract_group_into((record.*field.member).emplace(), match, failure);
        } else {
            return extract_group_into(record.*field.member, match, failure);
        }
    } else if constexpr (field.arg.is_counted() && counts_into<Member>) {
        constexpr ArgRef<std::uint64_t> arg{CommandOf<Record>::args, NamedEntry<FieldConstant>::arg.id};
        record.*field.member = count_as<Member>(match.take_one(arg).value_or(0));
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
        } else if constexpr (std::is_same_v<typename Traits::value, std::string>) {
            // Text, whose traits keep it as it is stored: copied from its
            // word into the member, once.
            const std::optional<std::string_view> text = match.take_one_text(arg);
            if constexpr (is_optional<Member>) {
                if (text) (record.*field.member).emplace(*text);
            } else {
                if (!text) {
                    static constexpr std::string_view id = NamedEntry<FieldConstant>::arg.id;
                    fail_missing_argument(failure, id);
                    return false;
                }
                // Appended to the member emptied, not assigned: the word is
                // never the member's own text, and assign's path asks.
                (record.*field.member).clear();
                (record.*field.member).append(*text);
            }
        } else if constexpr (is_optional<Member>) {
            if (auto value = match.take_one(arg)) record.*field.member = Traits::from_stored(std::move(*value));
        } else {
            auto value = match.take_one(arg);
            if (!value) {
                // The id alone, so that the declaration it comes from is not stored.
                static constexpr std::string_view id = NamedEntry<FieldConstant>::arg.id;
                fail_missing_argument(failure, id);
                return false;
            }
            record.*field.member = Traits::from_stored(std::move(*value));
        }
    }
    return true;
}

// Fills a record made by the caller, in place: the record stands where it
// is returned, and no alternative of a group is moved into it afterwards.
template <class Record>
bool extract_fields(Record& record, Match& match, std::optional<ParseError>& failure) {
    return visit_fields<Record>(
        [&](auto field) { return extract_field<Record, decltype(field)>(record, match, failure); });
}

template <class Record>
std::optional<ParseError> extract_into(Record& record, Match& match) {
    std::optional<ParseError> failure;
    extract_fields(record, match, failure);
    return failure;
}

template <class Record>
Result<Record> extract_record(Match& match) {
    Result<Record> result{Record{}};
    if (auto failure = extract_into(result.value(), match)) return std::move(*failure);
    return result;
}

// The parser found the subcommand by its name once and kept its position:
// the position picks the alternative. The command at that position must be
// the alternative's own, for a match made by hand may pair a name with
// another command.
template <class Variant>
struct Alternatives;
template <class... Alternative>
struct Alternatives<std::variant<Alternative...>> {
    static constexpr std::size_t count = sizeof...(Alternative);

    template <class Group>
    static bool extract_at(Group& group, std::size_t position, Match& match, std::optional<ParseError>& failure) {
        using Extract = bool (*)(Group&, Match&, std::optional<ParseError>&);
        static constexpr Extract extractors[] = {&extract_alternative<Group, Alternative>...};
        return extractors[position](group, match, failure);
    }

    template <class Group, class One>
    static bool extract_alternative(Group& group, Match& match, std::optional<ParseError>& failure) {
        return extract_fields(variant_of(group).template emplace<One>(), match, failure);
    }
};

// The subcommand's values are read where they stand in the parent's match.
class SubcommandScope {
   public:
    explicit SubcommandScope(Match& parent) : parent_(parent), entered_(parent.enter_subcommand()) {}
    SubcommandScope(const SubcommandScope&) = delete;
    SubcommandScope& operator=(const SubcommandScope&) = delete;
    ~SubcommandScope() {
        if (entered_) parent_.leave_subcommand();
    }
    explicit operator bool() const { return entered_; }

   private:
    Match& parent_;
    bool entered_;
};

template <class Group>
bool extract_group_into(Group& group, Match& parent, std::optional<ParseError>& failure) {
    using Of = Alternatives<GroupVariant<Group>>;
    const auto position = parent.subcommand_position();
    if (!position) {
        fail_missing_subcommand(failure);
        return false;
    }
    if (!holds_own_command_at<Group>(parent, *position)) {
        fail_unrecognized_subcommand(failure, parent.take_subcommand()->name);
        return false;
    }
    const SubcommandScope scope(parent);
    return Of::extract_at(group, *position, parent, failure);
}

template <class Group>
Result<Group> extract_group(Match& parent) {
    Result<Group> result{Group{}};
    std::optional<ParseError> failure;
    if (!extract_group_into(result.value(), parent, failure)) return std::move(*failure);
    return result;
}

// Whether the match holds a subcommand that is one of the group's commands.
template <class Group>
bool holds_own_command_at(const Match& parent, std::size_t position) {
    return position < Alternatives<GroupVariant<Group>>::count &&
           parent.subcommand_command() == VariantCommands<GroupVariant<Group>>::list[position];
}
template <class Group>
bool holds_own_command(const Match& parent) {
    const auto position = parent.subcommand_position();
    return position && holds_own_command_at<Group>(parent, *position);
}

template <class... Alternatives>
bool is_name_of(std::string_view name, std::variant<Alternatives...>* /*tag*/) {
    return ((name == record_name<Alternatives>) || ...);
}

// True for the names of a group's commands; aliases are not names.
template <class Group>
bool is_command_name(std::string_view name) {
    return is_name_of(name, static_cast<GroupVariant<Group>*>(nullptr));
}

}  // namespace argot::records
