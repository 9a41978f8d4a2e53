// The engine's declarations, derived at compile time from each record's
// description: its arguments, its group and its subcommands, in static storage.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <variant>

#include "argot/decl.hpp"
#include "cli/grammar.hpp"

namespace rook::cli::grammar {

// The plain tuple type of a record's field entries, the form that FirstGroup takes apart.
template <class Record>
using FieldsOf = std::remove_cvref_t<decltype(description<Record>.fields)>;

// Lets an optional and a required subcommand member lead to the same group record.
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

// Finds the first field that carries subcommands, looking through the tuple from the front. For an
// argument followed by a SubcommandField of std::optional<G>, the first step finds void and the
// next gives G.
template <class Tuple>
struct FirstGroup;
// The end of the tuple: void tells subcommands_of that the record has no subcommands.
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
    return std::apply(
        [](const auto&... f) {
            // The leading zero gives a record without fields a count of 0. The parameters are
            // const references, so the type is stripped before the trait, which is specialised for
            // the bare field type, can match.
            return (std::size_t{0} + ... + (is_subcommand_field<std::remove_cvref_t<decltype(f)>> ? 0 : 1));
        },
        description<Record>.fields);
}

// Copies the arguments in declaration order, passing over subcommand fields. The test here must
// stay the same as in arg_count, which sizes the array.
template <class Record>
constexpr auto make_args() {
    std::array<argot::Arg, arg_count<Record>()> args{};
    std::size_t next = 0;
    std::apply(
        [&](const auto&... f) {
            // With no fields the fold below is empty and the lambda goes unused.
            [[maybe_unused]] const auto add = [&](const auto& one) {
                // Has to be decided at compile time, because a SubcommandField has no `arg` member
                // to name.
                if constexpr (!is_subcommand_field<std::remove_cvref_t<decltype(one)>>) args[next++] = one.arg;
            };
            (add(f), ...);
        },
        description<Record>.fields);
    return args;
}

template <class Record>
constexpr auto make_ids(const std::array<argot::Arg, arg_count<Record>()>& args) {
    std::array<std::string_view, arg_count<Record>()> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = args[i].id;
    return ids;
}

// Declared ahead because the templates refer to each other: a command needs its list of
// subcommands, and that list holds the addresses of further commands.
template <class Record>
struct EngineCommand;

template <class Variant>
struct VariantCommands;
// The help lists a group's commands in the order of its variant; the
// descriptions in grammar.hpp are written in that same order.
template <class... Alternatives>
constexpr bool described_in_variant_order() {
    const std::array<std::uint_least32_t, sizeof...(Alternatives)> lines{description<Alternatives>.line...};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Equal lines fail too, so two descriptions of one group cannot share a line: 12, 30, 30
        // is refused.
        if (lines[i - 1] >= lines[i]) return false;
    }
    return true;
}

template <class... Alternatives>
struct VariantCommands<std::variant<Alternatives...>> {
    static_assert(described_in_variant_order<Alternatives...>(),
                  "grammar.hpp describes a group's commands in the order of the records' variant");
    // Entry i belongs to alternative i of the variant.
    static constexpr std::array<const argot::Command*, sizeof...(Alternatives)> list{
        &EngineCommand<Alternatives>::command...};
};

template <class Record>
constexpr std::span<const argot::Command* const> subcommands_of() {
    using Group = SubcommandGroupOf<Record>;
    // A discarded branch is not instantiated, so Group::Variant is never looked up in void.
    if constexpr (std::is_void_v<Group>) {
        return {};
    } else {
        return VariantCommands<typename Group::Variant>::list;
    }
}

// Naming one record's command instantiates those of all the records below it. The arrays are
// static members, so what `command` refers to lasts as long as the program.
template <class Record>
struct EngineCommand {
    static constexpr auto args = make_args<Record>();
    // Must follow `args`, whose ids it copies, and precede `groups`, which uses them.
    static constexpr auto ids = make_ids<Record>(args);
    // Every record with fields names a group after itself; it constrains nothing.
    static constexpr std::array<argot::ArgGroup, (description<Record>.field_count > 0 ? 1 : 0)> groups = [] {
        std::array<argot::ArgGroup, (description<Record>.field_count > 0 ? 1 : 0)> out{};
        if constexpr (description<Record>.field_count > 0)
            out[0] = argot::ArgGroup{description<Record>.display_name, ids};
        return out;
    }();
    // The alias span stops at alias_count, so unfilled slots of the storage do not show up as
    // empty names.
    static constexpr argot::Command command{
        .name = description<Record>.name,
        .about = description<Record>.about,
        .version = description<Record>.version,
        .hidden = description<Record>.is_hidden,
        .subcommand_required = description<Record>.is_subcommand_required,
        .help_when_no_args = description<Record>.is_help_when_no_args,
        .aliases = std::span(description<Record>.alias_storage.data(), description<Record>.alias_count),
        .args = args,
        .groups = groups,
        .subcommands = subcommands_of<Record>(),
    };
};

}  // namespace rook::cli::grammar
