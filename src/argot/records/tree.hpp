// The engine's tree, derived while compiling from each record's description:
// its arguments, its group and its subcommands, in static storage.
//
//     constexpr argot::Command root = argot::records::CommandOf<tool::Cli>::command;
//
// Each command is checked where it is made (argot/decl/validate.hpp), so a
// mistake stops the build with no line of the program's own.
//
// Every record with fields names an argument group after itself (its display
// name) listing its arguments; the group constrains nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/records/description.hpp"
#include "argot/decl/validate.hpp"

namespace argot::records {

template <class Record>
using FieldsOf = std::remove_cvref_t<decltype(description<Record>.fields)>;

template <class M>
struct StripOptional {
    using type = M;
};
template <class M>
struct StripOptional<std::optional<M>> {
    using type = M;
};

// The record of the subcommands a field carries, or void for an argument.
template <class F>
struct GroupOfField {
    using type = void;
};
template <class R, class M>
struct GroupOfField<SubcommandField<R, M>> {
    using type = typename StripOptional<M>::type;
};

template <class Tuple>
struct FirstGroup;
template <>
struct FirstGroup<std::tuple<>> {
    using type = void;
};
template <class F, class... Rest>
struct FirstGroup<std::tuple<F, Rest...>> {
    using own = typename GroupOfField<F>::type;
    using type = std::conditional_t<std::is_void_v<own>, typename FirstGroup<std::tuple<Rest...>>::type, own>;
};

template <class Record>
using SubcommandGroupOf = typename FirstGroup<FieldsOf<Record>>::type;

template <class Record>
constexpr std::size_t arg_count() {
    std::size_t count = 0;
    for_each_field<Record>([&](auto field) {
        if constexpr (!is_subcommand_field<std::remove_cvref_t<decltype(decltype(field)::value)>>) ++count;
    });
    return count;
}

// Never defined but for no clash: naming its member is the error whose first
// line shows the clash, the record and the member (`&tool::Install::limit`).
template <FieldClash clash, auto member>
struct field_clash;
template <auto member>
struct field_clash<FieldClash::none, member> {
    static constexpr bool none = true;
};

// What the layer knows, as the last argument of the error below.
struct text_bool_u64_u32_path_an_enum_that_names_its_words_or_a_ValueTraits_specialisation;

// Never defined but for a known type: the error that names the member, its
// type and the types the layer knows (see values.hpp and docs/guide.md).
template <auto member, class Type, class Known>
struct no_value_type_for_this_member;
template <auto member, class Type>
struct no_value_type_for_this_member<member, Type, void> {
    static constexpr bool none = true;
};

// A field's argument: its entry joined with its member's type (field()), then
// with the member's initial value. A clash stops the build here, naming it;
// the checks stand apart from the argument, so that one clash is one error.
template <class Record, class FieldConstant>
struct FieldArg {
    static constexpr const auto& field = FieldConstant::value;
    using Member = typename std::remove_cvref_t<decltype(field)>::member_type;
    static constexpr bool known = FieldTraits<Member>::known;

    static constexpr Joined joined =
        complete<Member>(Joined{field.arg, field.clash, field.required_declared}, initial_of<Record, field.member>());

    static_assert(no_value_type_for_this_member<
                  field.member, Member,
                  std::conditional_t<known, void,
                                     text_bool_u64_u32_path_an_enum_that_names_its_words_or_a_ValueTraits_specialisation>>::none);
    static_assert(field_clash<known ? joined.clash : FieldClash::none, field.member>::none);

    static constexpr Arg arg = joined.arg;
};

template <class Record>
constexpr auto make_args() {
    std::array<Arg, arg_count<Record>()> args{};
    std::size_t next = 0;
    for_each_field<Record>([&](auto field) {
        constexpr const auto& one = decltype(field)::value;
        if constexpr (!is_subcommand_field<std::remove_cvref_t<decltype(one)>>) {
            args[next++] = FieldArg<Record, decltype(field)>::arg;
        }
    });
    return args;
}

template <class Record>
constexpr auto make_ids(const std::array<Arg, arg_count<Record>()>& args) {
    std::array<std::string_view, arg_count<Record>()> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = args[i].id;
    return ids;
}

template <class Record>
struct CommandOf;

// The help lists a group's commands in the order of its variant; their
// descriptions are written in that same order.
template <class... Alternatives>
constexpr bool described_in_variant_order() {
    const std::array<std::uint_least32_t, sizeof...(Alternatives)> lines{description<Alternatives>.line...};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] >= lines[i]) return false;
    }
    return true;
}

template <class Variant>
struct VariantCommands;
template <class... Alternatives>
struct VariantCommands<std::variant<Alternatives...>> {
    static_assert(described_in_variant_order<Alternatives...>(),
                  "describe a group's commands in the order of its variant: the order of the help listing");
    static constexpr std::array<const Command*, sizeof...(Alternatives)> list{&CommandOf<Alternatives>::command...};
};

template <class Record>
constexpr std::span<const Command* const> subcommands_of() {
    using Group = SubcommandGroupOf<Record>;
    if constexpr (std::is_void_v<Group>) {
        return {};
    } else {
        return VariantCommands<typename Group::Variant>::list;
    }
}

template <class Record>
struct CommandOf {
    static constexpr auto args = make_args<Record>();
    static constexpr auto ids = make_ids<Record>(args);
    static constexpr std::array<ArgGroup, (description<Record>.field_count > 0 ? 1 : 0)> groups = [] {
        std::array<ArgGroup, (description<Record>.field_count > 0 ? 1 : 0)> out{};
        if constexpr (description<Record>.field_count > 0) out[0] = ArgGroup{description<Record>.display_name, ids};
        return out;
    }();
    static constexpr Command plain{
        .name = description<Record>.name,
        .about = description<Record>.about,
        .version = description<Record>.version,
        .hidden = description<Record>.is_hidden,
        .subcommand_required = description<Record>.is_subcommand_required,
        .help_when_no_args = description<Record>.is_help_when_no_args,
        .aliases = std::span(description<Record>.alias_storage.data(), description<Record>.alias_count),
        .visible_aliases =
            std::span(description<Record>.visible_alias_storage.data(), description<Record>.visible_alias_count),
        .args = args,
        .groups = groups,
        .subcommands = subcommands_of<Record>(),
    };
    static constexpr Command command = Indexed<plain, TreeScope::own_level>::command;
};

}  // namespace argot::records
