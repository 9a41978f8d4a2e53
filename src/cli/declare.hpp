// How a record describes its own command: name, texts, and one entry per
// field binding a member to its argument. The member's type says what kind
// of argument it is; a declaration adds only what the type cannot say
// (positional or long name, short name, default, help, conflicts, trailing).
// Everything here is constexpr, so the descriptions live in static storage.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "argot/decl.hpp"

namespace rook::cli::declare {

using argot::Action;
using argot::Arg;
using argot::ValueType;

// What a field's type implies: the value parser, the action, whether the
// argument must be given, and the type that the match holds for it.
template <class Member>
struct FieldTraits;

template <class Stored, ValueType Type, Action Act, bool Required>
struct TraitsOf {
    using stored = Stored;
    static constexpr ValueType type = Type;
    static constexpr Action action = Act;
    static constexpr bool required = Required;
};

// clang-format off
template <> struct FieldTraits<std::string>                   : TraitsOf<std::string, ValueType::Text, Action::Set, true> {};
template <> struct FieldTraits<std::optional<std::string>>    : TraitsOf<std::string, ValueType::Text, Action::Set, false> {};
template <> struct FieldTraits<bool>                          : TraitsOf<bool, ValueType::Bool, Action::SetTrue, false> {};
template <> struct FieldTraits<std::uint64_t>                 : TraitsOf<std::uint64_t, ValueType::U64, Action::Set, true> {};
template <> struct FieldTraits<std::optional<std::uint64_t>>  : TraitsOf<std::uint64_t, ValueType::U64, Action::Set, false> {};
template <> struct FieldTraits<std::uint32_t>                 : TraitsOf<std::uint32_t, ValueType::U32, Action::Set, true> {};
template <> struct FieldTraits<std::optional<std::filesystem::path>>
                                                              : TraitsOf<std::filesystem::path, ValueType::Path, Action::Set, false> {};
template <> struct FieldTraits<std::vector<std::string>>      : TraitsOf<std::string, ValueType::Text, Action::Append, false> {};
// clang-format on

template <class Record, class Member>
struct Field {
    using record_type = Record;
    using member_type = Member;
    Member Record::*member;
    Arg arg;
};

// A field that holds the record of a group of subcommands (a variant wrapper
// such as the one of `live`), not an argument. An optional member makes the
// subcommand optional.
template <class Record, class Member>
struct SubcommandField {
    using record_type = Record;
    using member_type = Member;
    Member Record::*member;
    std::string_view id;
};

template <class Member, class Record>
constexpr Field<Record, Member> field(Member Record::*member, Arg arg) {
    using Traits = FieldTraits<Member>;
    arg.type = Traits::type;
    arg.action = Traits::action;
    arg.required = Traits::required && !arg.default_value;
    return {member, arg};
}

template <class Member, class Record>
constexpr SubcommandField<Record, Member> subcommands(Member Record::*member, std::string_view id) {
    return {member, id};
}

constexpr Arg positional(std::string_view id) {
    return Arg::positional(id);
}
constexpr Arg option(std::string_view id, std::string_view long_name) {
    return Arg::option(id, long_name);
}
constexpr Arg flag(std::string_view id, std::string_view long_name) {
    return Arg::flag(id, long_name);
}

template <class Record, class... Fields>
struct Spec {
    using record_type = Record;
    std::string_view name;     // the subcommand's name
    std::string_view variant;  // the record's name in renderings and its group's name
    std::string_view about;
    std::tuple<Fields...> fields;
    std::string_view version{};
    bool is_hidden = false;
    bool is_subcommand_required = false;
    bool is_help_when_no_args = false;
    std::array<std::string_view, 1> alias_storage{};
    std::size_t alias_count = 0;

    static constexpr std::size_t field_count = sizeof...(Fields);

    template <class T, class V>
    constexpr Spec with(T Spec::*member, V value) const {
        Spec copy = *this;
        copy.*member = value;
        return copy;
    }

    constexpr Spec hidden() const { return with(&Spec::is_hidden, true); }
    constexpr Spec subcommand_required() const { return with(&Spec::is_subcommand_required, true); }
    constexpr Spec help_when_no_args() const { return with(&Spec::is_help_when_no_args, true); }
    constexpr Spec with_version(std::string_view v) const { return with(&Spec::version, v); }
    constexpr Spec alias(std::string_view alias_name) const {
        Spec copy = *this;
        copy.alias_storage.at(copy.alias_count++) = alias_name;
        return copy;
    }
};

template <class Record, class... Fields>
constexpr Spec<Record, Fields...> command(std::string_view name, std::string_view variant, std::string_view about,
                                          Fields... fields) {
    return Spec<Record, Fields...>{name, variant, about, std::tuple<Fields...>{fields...}};
}

// Each record's description; the grammar specialises this once per record.
template <class Record>
inline constexpr std::nullptr_t spec = nullptr;

template <class F>
inline constexpr bool is_subcommand_field = false;
template <class R, class M>
inline constexpr bool is_subcommand_field<SubcommandField<R, M>> = true;

}  // namespace rook::cli::declare
