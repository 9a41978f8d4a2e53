// The engine's tree, derived while compiling from each record's description:
// its arguments, its group and its subcommands, in static storage.
//
//     constexpr argot::Command root = argot::records::CommandOf<tool::Cli>::command;
//
// Each command is checked where it is made (argot/decl/validate.hpp), so a
// mistake stops the build with no line of the program's own.
//
// Every record with fields names an argument group after itself (its display
// name) listing its arguments; the group constrains nothing. The groups its
// description declares (exactly_one_of, at_least_one_of) follow it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/decl/validate.hpp"
#include "argot/records/description.hpp"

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
    using type = GroupVariant<typename StripOptional<M>::type>;
};

template <class Tuple>
struct FirstGroup;
template <>
struct FirstGroup<Pack<>> {
    using type = void;
};
template <class F, class... Rest>
struct FirstGroup<Pack<F, Rest...>> {
    using own = typename GroupOfField<F>::type;
    using type = std::conditional_t<std::is_void_v<own>, typename FirstGroup<Pack<Rest...>>::type, own>;
};

// The variant of the record's subcommands, or void.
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

// Empty but for no clash: asking for its `none` is the error whose first
// line shows the clash, the record and the member (`&tool::Install::limit`).
template <FieldClash clash, auto member>
struct field_clash {};
template <auto member>
struct field_clash<FieldClash::none, member> {
    static constexpr bool none = true;
};

// What the layer knows, as the last argument of the error below.
struct text_bool_any_integer_float_double_path_an_enum_that_names_its_words_or_a_ValueTraits_specialisation;

// Empty but for a known type: asking for its `none` is the error that names
// the member, its type and the types the layer knows (see values.hpp and
// docs/guide.md).
template <auto member, class Type, class Known>
struct no_value_type_for_this_member {};
template <auto member, class Type>
struct no_value_type_for_this_member<member, Type, void> {
    static constexpr bool none = true;
};

// Empty: asking it for `none` stops the build with the field and the member it
// relates to in the compiler's first line.
template <auto field, auto other>
struct relation_names_a_member_of_another_record {};
template <auto field, auto other>
struct relation_names_a_member_that_is_not_a_described_field {};
// With the enum in the first line.
template <class Enum>
struct no_enumerator_among_0_to_63__give_words_for_this_enum {};

// The id of the field of `Record` whose member is `other`, or empty.
template <class Record, auto other>
constexpr std::string_view id_of_member() {
    std::string_view found{};
    for_each_field<Record>([&](auto field) {
        constexpr const auto& one = decltype(field)::value;
        if constexpr (std::is_same_v<decltype(one.member), decltype(other)> &&
                      !is_subcommand_field<std::remove_cvref_t<decltype(one)>>) {
            if (one.member == other) found = NamedEntry<decltype(field)>::arg.id;
        }
    });
    return found;
}

// A relation of a field, its other member checked where the field's
// argument is made.
template <class Record, class FieldConstant, std::size_t I>
struct RelationOf {
    static constexpr const auto& field = FieldConstant::value;
    static constexpr const auto& relation = get<I>(field.relations);
    static constexpr bool same_record =
        std::is_same_v<typename MemberPointer<decltype(relation.member)>::record, Record>;
    static constexpr std::string_view other = id_of_member<Record, relation.member>();

    static_assert(std::conditional_t<same_record, NoMistake,
                                     relation_names_a_member_of_another_record<field.member, relation.member>>::none);
    static constexpr bool described_or_elsewhere = !same_record || !other.empty();
    static_assert(
        std::conditional_t<described_or_elsewhere, NoMistake,
                           relation_names_a_member_that_is_not_a_described_field<field.member, relation.member>>::none);

    static constexpr Arg applied(Arg arg) {
        using Relation = std::remove_cvref_t<decltype(relation)>;
        return other.empty() ? arg : (arg.*Relation::apply)(other);
    }
};

template <class Record, class FieldConstant>
constexpr Arg with_relations(Arg arg) {
    constexpr std::size_t count = std::remove_cvref_t<decltype(FieldConstant::value.relations)>::size;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((arg = RelationOf<Record, FieldConstant, I>::applied(arg)), ...);
        return arg;
    }
    (std::make_index_sequence<count>{});
}

// A field's argument: its named entry joined with its member's type
// (field()), then with the member's initial value, then its relations. A
// clash stops the build here, naming it; the checks stand apart from the
// argument, so that one clash is one error.
constexpr Arg without_values(Arg arg) {
    arg.type.bounds = {};
    arg.default_value = std::optional<std::string_view>{};  // assigned: reset() is constexpr only from C++23
    arg.initial = nullptr;
    arg.initial_at_run_time = false;
    return arg;
}

template <class Record, class FieldConstant>
struct FieldArg {
    static constexpr const auto& field = FieldConstant::value;
    using Member = typename std::remove_cvref_t<decltype(field)>::member_type;
    static constexpr bool known = FieldTraits<Member>::known;

    static constexpr Joined joined =
        complete<Member>(Joined{NamedEntry<FieldConstant>::arg, field.clash, field.required_declared},
                         initial_of<Record, field.member>());

    using Value = typename FieldTraits<Member>::value;
    static constexpr bool unnamed_enum = std::is_enum_v<Value> && !NamedEnum<Value>;

    static_assert(std::conditional_t<unnamed_enum, no_enumerator_among_0_to_63__give_words_for_this_enum<Value>,
                                     NoMistake>::none);
    static_assert(
        no_value_type_for_this_member<
            field.member, Member,
            std::conditional_t<
                known || unnamed_enum, void,
                text_bool_any_integer_float_double_path_an_enum_that_names_its_words_or_a_ValueTraits_specialisation>>::
            none);
    static_assert(field_clash < known ? joined.clash : FieldClash::none, field.member > ::none);

    // Once the field's one error is out, its argument says nothing of its
    // values, so that the tree's own checks have nothing more to say of it.
    static constexpr bool failed = !known || unnamed_enum || joined.clash != FieldClash::none;
    static constexpr Arg arg = failed ? without_values(joined.arg) : with_relations<Record, FieldConstant>(joined.arg);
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

constexpr std::size_t at_most_max_aliases(std::size_t count) {
    return count < max_aliases ? count : max_aliases;
}

// Empty: asking it for `none` stops the build with the command's record in the
// compiler's first line.
template <class Record>
struct too_many_aliases_on_this_command__eight_of_each_kind_at_most {};

template <class Variant>
struct VariantCommands;
template <class... Alternatives>
struct VariantCommands<std::variant<Alternatives...>> {
    static constexpr std::array<const Command*, sizeof...(Alternatives)> list{&CommandOf<Alternatives>::command...};
};

template <class Record>
constexpr std::span<const Command* const> subcommands_of() {
    using Group = SubcommandGroupOf<Record>;
    if constexpr (std::is_void_v<Group>) {
        return {};
    } else {
        return VariantCommands<Group>::list;
    }
}

// The first N of `storage`, in an array of their own.
template <std::size_t N, class T, std::size_t Size>
constexpr std::array<T, N> first_of(const std::array<T, Size>& storage) {
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = storage[i];
    return out;
}

// What the tree keeps of a description is copied out of it, never pointed
// into: the description (every field's declaration, with settings the tree
// has already taken) then stays a constant of the compiler's, and no program
// stores it.
template <class Record>
struct CommandOf {
    static constexpr bool aliases_fit =
        description<Record>.alias_count <= max_aliases && description<Record>.visible_alias_count <= max_aliases;
    static_assert(std::conditional_t<aliases_fit, NoMistake,
                                     too_many_aliases_on_this_command__eight_of_each_kind_at_most<Record>>::none);
    static constexpr auto args = make_args<Record>();
    static constexpr auto ids = make_ids<Record>(args);
    static constexpr auto aliases =
        first_of<at_most_max_aliases(description<Record>.alias_count)>(description<Record>.alias_storage);
    static constexpr auto visible_aliases = first_of<at_most_max_aliases(description<Record>.visible_alias_count)>(
        description<Record>.visible_alias_storage);
    static constexpr auto group_descriptions =
        first_of<description<Record>.group_count>(description<Record>.group_storage);
    static constexpr std::size_t own_group = description<Record>.field_count > 0 ? 1 : 0;
    static constexpr std::array<ArgGroup, own_group + description<Record>.group_count> groups = [] {
        std::array<ArgGroup, own_group + description<Record>.group_count> out{};
        if constexpr (own_group > 0) out[0] = ArgGroup{description<Record>.display_name, ids};
        for (std::size_t i = 0; i < group_descriptions.size(); ++i) out[own_group + i] = group_descriptions[i].group();
        return out;
    }();
    static constexpr Command plain{
        .name = description<Record>.name,
        .about = description<Record>.about,
        .long_about = description<Record>.long_about,
        .after_help = description<Record>.after_help,
        .version = description<Record>.version,
        .hidden = description<Record>.is_hidden,
        .subcommand_required = description<Record>.is_subcommand_required,
        .help_when_no_args = description<Record>.is_help_when_no_args,
        .aliases = aliases,
        .visible_aliases = visible_aliases,
        .args = args,
        .groups = groups,
        .subcommands = subcommands_of<Record>(),
    };
    static constexpr Command command = Indexed<plain, TreeScope::own_level>::command;
};

// The argument a field became in its command's tree.
template <class Record, class FieldConstant>
inline constexpr const Arg& arg_of =
    CommandOf<Record>::args[*arg_index(CommandOf<Record>::args, NamedEntry<FieldConstant>::arg.id)];

}  // namespace argot::records
