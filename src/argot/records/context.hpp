// A record's member read from a completer's context (completion/context.hpp):
// what a parse of the words before the cursor would put in it, typed as the
// member is, or nullopt where it would put nothing.
//
//     std::vector<argot::Candidate> note_ids(const argot::CompletionContext& context) {
//         const std::optional<std::filesystem::path> store = context.value(&Notes::store);
//         ...
//     }
//
// The member's value is the line's, else its variable's, else its setting's,
// else its default (a flag false, a counted flag 0). A std::optional member
// gives its value type (`store` above), a list its std::vector, nullopt when
// it holds no value; every member gives nullopt while its record's command
// is not on the line before the cursor. A member of a type that no field of
// the record has stops the build; a member of the same type that no field
// describes throws ProgrammingError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "argot/completion/context.hpp"
#include "argot/parse/match.hpp"
#include "argot/records/description.hpp"
#include "argot/records/extract.hpp"
#include "argot/records/tree.hpp"
#include "argot/records/values.hpp"

namespace argot::records {

// What a context gives for a member: a value that may be missing as its
// value type, any other member as it is.
template <class Member>
using ContextValue = std::conditional_t<is_optional<Member>, typename ShapeOf<Member>::value, Member>;

// The field describes `Member Record::*`, as an argument rather than a group.
template <class Record, class Member, class FieldConstant>
constexpr bool describes_member_of_type() {
    constexpr const auto& one = FieldConstant::value;
    return std::is_same_v<decltype(one.member), Member Record::*> &&
           !is_subcommand_field<std::remove_cvref_t<decltype(one)>>;
}

template <class Record, class Member>
constexpr bool has_field_of_type() {
    bool found = false;
    for_each_field<Record>(
        [&](auto field) { found = found || describes_member_of_type<Record, Member, decltype(field)>(); });
    return found;
}

// The field's value in the context, made as extraction makes the member's.
template <class Record, class FieldConstant>
auto value_in_context(const CompletionContext& context) {
    constexpr const auto& field = FieldConstant::value;
    using Member = typename std::remove_cvref_t<decltype(field)>::member_type;
    using Traits = FieldTraits<Member>;
    std::optional<ContextValue<Member>> out;
    if constexpr (field.arg.is_counted() && counts_into<Member>) {
        constexpr ArgRef<std::uint64_t> arg{CommandOf<Record>::args, NamedEntry<FieldConstant>::arg.id};
        if (const std::optional<std::uint64_t> count = context.value(arg)) out = count_as<Member>(*count);
    } else if constexpr (Traits::known) {  // else field() has said why not
        auto values = context.values(arg_ref_of<Record, FieldConstant>);
        if (values.empty()) return out;
        if constexpr (Traits::action == Action::Append) {
            out.emplace();
            for (auto& one : values) out->push_back(Traits::from_stored(std::move(one)));
        } else {
            out = Traits::from_stored(std::move(values.front()));
        }
    }
    return out;
}

}  // namespace argot::records

namespace argot {

template <class Record, class Member>
auto CompletionContext::value(Member Record::*member) const {
    static_assert(records::has_field_of_type<Record, Member>(),
                  "context.value(&Record::member): no field of the record describes a member of this type");
    std::optional<records::ContextValue<Member>> out;
    bool found = false;
    records::for_each_field<Record>([&](auto field) {
        if constexpr (records::describes_member_of_type<Record, Member, decltype(field)>()) {
            if (!found && decltype(field)::value.member == member) {
                found = true;
                out = records::value_in_context<Record, decltype(field)>(*this);
            }
        }
    });
    if (!found) {
        throw ProgrammingError("argot: programming error: a completer read a member of " +
                               std::string(records::record_display_name<Record>) + " that no field describes");
    }
    return out;
}

}  // namespace argot
