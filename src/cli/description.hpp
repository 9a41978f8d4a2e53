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
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "argot/decl.hpp"
#include "argot/value.hpp"

namespace rook::cli::grammar {

using argot::Action;
using argot::Arg;
using argot::ValueType;

// What a field's type implies: the value parser, the action, whether the
// argument must be given, and the type that the match holds for it.
template <class Member>
struct FieldTraits;

template <class Stored, const ValueType& Type, Action Act, bool Required>
struct TraitsOf {
    using stored = Stored;
    static constexpr const ValueType& type = Type;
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
                                                              : TraitsOf<argot::PathWord, ValueType::Path, Action::Set, false> {};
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

// A command's name, and where its description stands in grammar.hpp: the
// order of the descriptions there is checked against the records' variants.
struct CommandName {
    std::string_view text;
    std::uint_least32_t line;

    // Implicit, so that the grammar writes the name as a plain literal.
    consteval CommandName(const char* name, std::source_location where = std::source_location::current())
        : text(name), line(where.line()) {}
};

template <class Record, class... Fields>
struct CommandDescription {
    using record_type = Record;
    std::string_view name;          // the subcommand's name
    std::uint_least32_t line;       // where the description stands in grammar.hpp
    std::string_view display_name;  // the record's name in renderings and its group's name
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
    constexpr CommandDescription with(T CommandDescription::*member, V value) const {
        CommandDescription copy = *this;
        copy.*member = value;
        return copy;
    }

    constexpr CommandDescription hidden() const { return with(&CommandDescription::is_hidden, true); }
    constexpr CommandDescription subcommand_required() const {
        return with(&CommandDescription::is_subcommand_required, true);
    }
    constexpr CommandDescription help_when_no_args() const {
        return with(&CommandDescription::is_help_when_no_args, true);
    }
    constexpr CommandDescription with_version(std::string_view v) const {
        return with(&CommandDescription::version, v);
    }
    constexpr CommandDescription alias(std::string_view alias_name) const {
        CommandDescription copy = *this;
        copy.alias_storage.at(copy.alias_count++) = alias_name;
        return copy;
    }
};

template <class Record, class... Fields>
constexpr CommandDescription<Record, Fields...> command(CommandName name, std::string_view display_name,
                                                        std::string_view about, Fields... fields) {
    return CommandDescription<Record, Fields...>{name.text, name.line, display_name, about,
                                                 std::tuple<Fields...>{fields...}};
}

template <class>
inline constexpr bool always_false = false;

// What a record without a description gets: one clear error, and an empty
// description so that nothing else fails after it.
template <class Record>
struct Undescribed : CommandDescription<Record> {
    static_assert(always_false<Record>, "this record has no description: add one to src/cli/grammar.hpp");
};

// Each record's description; the grammar specialises this once per record.
template <class Record>
inline constexpr Undescribed<Record> description{};

template <class F>
inline constexpr bool is_subcommand_field = false;
template <class R, class M>
inline constexpr bool is_subcommand_field<SubcommandField<R, M>> = true;

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

}  // namespace rook::cli::grammar
