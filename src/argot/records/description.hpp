// Typed records for any program: describe a record's fields once, and the
// command tree, extraction, the one-line rendering and the way back to an
// argument vector all follow from that one description.
//
// A record is a struct whose members are its arguments; a group of
// subcommands is a `std::variant` member, one alternative per subcommand (or
// a struct holding it as `value`, with `using Variant = ...`). A program
// describes each record by a `describe` function beside it (found by
// argument-dependent lookup, in any order), giving texts and one entry per
// member. The member's type says what kind of argument it is, the member's
// name and the record's type what it is called (names.hpp); the entry adds
// only what they cannot say:
//
//     namespace tool {
//     struct Add { std::string name; std::optional<std::uint64_t> size; bool force = false; };
//     struct Remove { std::vector<std::string> names; bool all = false; };
//     struct Tool { std::variant<Add, Remove> command; };
//
//     using namespace argot::records;
//     constexpr auto describe(For<Add>) {
//         return command<Add>("Add an entry", field(&Add::name, positional()),
//                             field(&Add::size, option().with_help("Size in bytes")),
//                             field(&Add::force, flag().with_short('f')));
//     }
//     constexpr auto describe(For<Remove>) {
//         return command<Remove>("Remove entries", field(&Remove::names, positional()),
//                                field(&Remove::all, flag()).conflicts_with(&Remove::names))
//             .alias("rm");
//     }
//     constexpr auto describe(For<Tool>) {
//         return command<Tool>("A tool", subcommands(&Tool::command)).with_version("1.0");
//     }
//     }  // namespace tool
//
// gives `tool add <NAME> [--size <SIZE>] [-f|--force]` and `tool remove`;
// `option("id", "long")`, `.with_id`, `.with_long`, `.with_value_name`,
// `.named` and `.displayed_as` give names where they differ.
//
// Then (each in its own header):
//   records/parse.hpp    parse<tool::Cli>(words), from the words to the record in one call
//   records/tree.hpp     CommandOf<tool::Cli>::command, the engine's tree in static storage
//   records/extract.hpp  extract_record<tool::Cli>(match), a match into the record
//   records/debug.hpp    append_record(out, cli), Add { name: "x", size: None, force: false }
//   records/to_args.hpp  to_args(cli), the argument vector that parses back to `cli`
// Instantiate each walk for the root record in one .cpp file of the program.
//
// Member types and what they make: std::string (text), bool (a flag),
// std::uint64_t and std::uint32_t (numbers), an enum that names its words
// (a choice), std::optional of any of them (may be left out), std::vector of
// any of them (a list), std::filesystem::path (records/path_member.hpp), and any
// type given ValueTraits (values.hpp). A flag marked `counted()` fills an
// unsigned integer member (std::uint8_t ... std::uint64_t) with how often it
// was given; an entry marked `make_global()` is accepted below its command
// too and still lands in its own record. The entry and the member's type are
// joined (join.hpp): a member initialiser is the argument's default, a text
// member with neither must be given (a number or an enum says so with
// make_required()), and what cannot both hold stops the build. Descriptions
// are constant expressions, so everything derived from them lives in static
// storage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/decl/value.hpp"
#include "argot/records/join.hpp"
#include "argot/records/names.hpp"
#include "argot/records/pack.hpp"
#include "argot/records/values.hpp"

namespace argot::records {

// A relation to another member of the same record, applied to the field's
// argument with the engine's builder `Apply` once the other member's argument
// has its id (tree.hpp). A member of another record or one that is no field
// stops the build.
template <auto Apply, class Target>
struct Relation {
    static constexpr auto apply = Apply;
    Target member;
};

template <class Pointer>
struct MemberPointer;
template <class T, class Record>
struct MemberPointer<T Record::*> {
    using record = Record;
    using member = T;
};

template <class Record, class Member, class... Relations>
struct Field {
    using record_type = Record;
    using member_type = Member;
    Member Record::*member;
    Arg arg;  // the entry joined with the member's type
    FieldClash clash = FieldClash::none;
    bool required_declared = false;
    Pack<Relations...> relations{};

    // Relations by member: `field(&Install::force, flag()).conflicts_with(&Install::dry_run)`.
    // Each kind is one line, naming the engine's builder that takes an id.
    template <class T, class Other>
    constexpr auto conflicts_with(T Other::*other) const {
        return related<&Arg::conflicts_with>(other);
    }
    template <class T, class Other>
    constexpr auto requires_arg(T Other::*other) const {
        return related<&Arg::requires_arg>(other);
    }
    template <class T, class Other>
    constexpr auto required_unless(T Other::*other) const {
        return related<&Arg::required_unless>(other);
    }

    template <auto Apply, class Target>
    constexpr Field<Record, Member, Relations..., Relation<Apply, Target>> related(Target other) const {
        return {member, arg, clash, required_declared, appended(relations, Relation<Apply, Target>{other})};
    }
};

// A member that holds a group of subcommands, not an argument: a
// std::variant of the commands' records, or a struct holding one as `value`
// (with `using Variant = ...`). An optional member makes the subcommand
// optional. Its id is the member's name unless given.
template <class Record, class Member>
struct SubcommandField {
    using record_type = Record;
    using member_type = Member;
    Member Record::*member;
    std::string_view id;
};

// A member and its argument. What the entry and the member's type cannot
// both say is kept as the field's clash, and its tree does not compile; so
// does a member of a type the layer does not know (tree.hpp says which).
template <class Member, class Record>
constexpr Field<Record, Member> field(Member Record::*member, Arg entry) {
    const Joined joined = join<Member>(entry);
    return {member, joined.arg, joined.clash, joined.required_declared};
}

template <class Member, class Record>
constexpr SubcommandField<Record, Member> subcommands(Member Record::*member, std::string_view id = {}) {
    return {member, id};
}

// Entries without names take them from their member: `dry_run` is the id
// `dry_run`, the long name `--dry-run` and the value name `<DRY_RUN>`. A name
// given here, or by `.with_id`, `.with_long` or `.with_value_name`, stands
// instead.
constexpr Arg positional() {
    return Arg{};
}
constexpr Arg positional(std::string_view id) {
    return Arg::positional(id);
}
constexpr Arg option() {
    return Arg{}.with(&Arg::long_from_member, true);
}
constexpr Arg option(std::string_view id, std::string_view long_name) {
    return Arg::option(id, long_name);
}
constexpr Arg flag() {
    return Arg::flag({}, {}).with(&Arg::long_from_member, true);
}
constexpr Arg flag(std::string_view id, std::string_view long_name) {
    return Arg::flag(id, long_name);
}

template <class Entry>
inline constexpr bool is_field_entry = false;
template <class R, class M, class... Relations>
inline constexpr bool is_field_entry<Field<R, M, Relations...>> = true;
template <class R, class M>
inline constexpr bool is_field_entry<SubcommandField<R, M>> = true;

template <class Entry>
concept FieldEntry = is_field_entry<Entry>;

// A group the description declares among its record's arguments, by id:
// exactly one of them, or at least one, must be given.
struct GroupDescription {
    static constexpr std::size_t max_members = 8;

    std::string_view name{};
    std::array<std::string_view, max_members> member_storage{};
    std::size_t member_count = 0;
    bool multiple = true;

    constexpr ArgGroup group() const {
        return {.name = name,
                .members = std::span(member_storage.data(), member_count),
                .required = true,
                .multiple = multiple};
    }
};

// How many aliases of each kind a command holds; more stop the build, naming
// the command (tree.hpp).
inline constexpr std::size_t max_aliases = 8;

// A command's description. Its name is the record type's in words
// (`CleanupSession` is `cleanup-session`), its display name, shown in the
// rendering, the type's name as written; `.named` and `.displayed_as` give
// others.
template <class Record, class... Fields>
struct CommandDescription {
    using record_type = Record;
    std::string_view name;          // the subcommand's name
    std::string_view display_name;  // the record's name in renderings and its group's name
    std::string_view about;
    Pack<Fields...> fields;
    std::string_view version{};
    bool is_hidden = false;
    bool is_subcommand_required = false;
    bool is_help_when_no_args = false;
    std::array<std::string_view, max_aliases> alias_storage{};
    std::size_t alias_count = 0;  // may pass the storage: the tree refuses it then
    std::array<std::string_view, max_aliases> visible_alias_storage{};
    std::size_t visible_alias_count = 0;
    std::string_view long_about{};
    std::string_view after_help{};
    std::array<GroupDescription, 4> group_storage{};
    std::size_t group_count = 0;

    static constexpr std::size_t field_count = sizeof...(Fields);

    template <class T, class V>
    constexpr CommandDescription with(T CommandDescription::*member, V value) const {
        CommandDescription copy = *this;
        copy.*member = value;
        return copy;
    }

    constexpr CommandDescription named(std::string_view command_name) const {
        return with(&CommandDescription::name, command_name);
    }
    constexpr CommandDescription displayed_as(std::string_view shown) const {
        return with(&CommandDescription::display_name, shown);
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
    // A hidden alias: accepted like the name, shown nowhere.
    constexpr CommandDescription alias(std::string_view alias_name) const {
        return added(&CommandDescription::alias_storage, &CommandDescription::alias_count, alias_name);
    }
    // Shown by --help, `help` and the man page in place of the one-line about.
    constexpr CommandDescription with_long_help(std::string_view text) const {
        return with(&CommandDescription::long_about, text);
    }
    // Help's last paragraph: examples, notes.
    constexpr CommandDescription with_after_help(std::string_view text) const {
        return with(&CommandDescription::after_help, text);
    }
    // Of these arguments (by id), exactly one must be given.
    constexpr CommandDescription exactly_one_of(std::string_view name,
                                                std::initializer_list<std::string_view> ids) const {
        return grouping(name, ids, false);
    }
    // Of these arguments (by id), one or more must be given.
    constexpr CommandDescription at_least_one_of(std::string_view name,
                                                 std::initializer_list<std::string_view> ids) const {
        return grouping(name, ids, true);
    }
    // An alias that help and completions show beside the name.
    constexpr CommandDescription visible_alias(std::string_view alias_name) const {
        return added(&CommandDescription::visible_alias_storage, &CommandDescription::visible_alias_count, alias_name);
    }

   private:
    constexpr CommandDescription added(std::array<std::string_view, max_aliases> CommandDescription::*storage,
                                       std::size_t CommandDescription::*count, std::string_view alias_name) const {
        CommandDescription copy = *this;
        if (copy.*count < max_aliases) (copy.*storage)[copy.*count] = alias_name;
        ++(copy.*count);
        return copy;
    }
    // Relations by id, as an argument's conflicts_with names its others.
    constexpr CommandDescription grouping(std::string_view name, std::initializer_list<std::string_view> ids,
                                          bool multiple) const {
        CommandDescription copy = *this;
        GroupDescription& group = copy.group_storage.at(copy.group_count++);
        group.name = name;
        group.multiple = multiple;
        for (const std::string_view id : ids) group.member_storage.at(group.member_count++) = id;
        return copy;
    }
};

// The names from the record's type.
template <class Record, FieldEntry... Fields>
constexpr CommandDescription<Record, Fields...> command(std::string_view about, Fields... fields) {
    return CommandDescription<Record, Fields...>{{}, {}, about, Pack<Fields...>{{{fields}...}}};
}

// Every name given.
template <class Record, FieldEntry... Fields>
constexpr CommandDescription<Record, Fields...> command(std::string_view name, std::string_view display_name,
                                                        std::string_view about, Fields... fields) {
    return CommandDescription<Record, Fields...>{name, display_name, about, Pack<Fields...>{{{fields}...}}};
}

// Found for every record by argument-dependent lookup (For is declared
// here), and chosen only where the program declares no describe of its own:
// never defined.
struct NoDescription {};
template <class Record>
NoDescription describe(For<Record>);

template <class Record>
concept Described = !std::is_same_v<decltype(describe(For<Record>{})), NoDescription>;

// Stands for a check that found nothing. A check names its mistake as
// `std::conditional_t<ok, NoMistake, the_mistake<...>>::none` in a
// static_assert of its own, beside the value it checks: the value stays a
// constant, so the mistake is the one error, on every compiler. A mistake
// is an empty struct rather than one never defined, for which clang adds a
// note of where it is declared to a message already long.
struct NoMistake {
    static constexpr bool none = true;
};

// Empty: asking it for `none` stops the build with the record's type in the
// compiler's first line.
template <class Record>
struct no_name_from_this_type__give_one_with_named_and_displayed_as {};

// Empty: `constexpr auto describe(argot::records::For<Record>)`, beside the
// record, is missing.
template <class Record>
struct no_description_of_this_record__declare_describe_beside_it {};

template <class Record, bool = Described<Record>>
struct Description {
    static constexpr auto declared = describe(For<Record>{});
    using Names = naming::TypeName<Record>;
    static constexpr bool named_or_nameable =
        (!declared.name.empty() && !declared.display_name.empty()) || Names::found;
    static_assert(std::conditional_t<named_or_nameable, NoMistake,
                                     no_name_from_this_type__give_one_with_named_and_displayed_as<Record>>::none);

    static constexpr auto named = [] {
        auto out = declared;
        if (out.name.empty()) out.name = Names::word;
        if (out.display_name.empty()) out.display_name = Names::written;
        return out;
    }();
};

template <class Record>
struct Description<Record, false> {
    // A describe that does not compile (a member misspelt in it) fails the
    // concept under g++, which picks it all the same here, where a failure
    // is no longer a test: its own error then stands alone.
    using Found = decltype(describe(For<Record>{}));
    static_assert(std::conditional_t<!std::is_same_v<Found, NoDescription>, NoMistake,
                                     no_description_of_this_record__declare_describe_beside_it<Record>>::none);
    static constexpr CommandDescription<Record> named{};
};

// Each record's description, evaluated once, its names complete.
template <class Record>
inline constexpr auto description = Description<Record>::named;

// A record's names as constants of their own, for code that runs: read from
// the description there, they would keep the whole description, every
// field's argument with it, in the program's binary.
template <class Record>
inline constexpr std::string_view record_name = description<Record>.name;
template <class Record>
inline constexpr std::string_view record_display_name = description<Record>.display_name;

// ---- groups of subcommands --------------------------------------------------

template <class T>
inline constexpr bool is_variant = false;
template <class... Alternatives>
inline constexpr bool is_variant<std::variant<Alternatives...>> = true;

// The variant a group member holds: the member itself, or its `value`.
template <class Group>
struct GroupVariantOf {
    using type = typename Group::Variant;
};
template <class... Alternatives>
struct GroupVariantOf<std::variant<Alternatives...>> {
    using type = std::variant<Alternatives...>;
};
template <class Group>
using GroupVariant = typename GroupVariantOf<Group>::type;

template <class Group>
constexpr auto& variant_of(Group& group) {
    if constexpr (is_variant<std::remove_const_t<Group>>) {
        return group;
    } else {
        return group.value;
    }
}

template <class F>
inline constexpr bool is_subcommand_field = false;
template <class R, class M>
inline constexpr bool is_subcommand_field<SubcommandField<R, M>> = true;

// The one compile-time walk over a record's fields, in declaration order:
// `visit` gets each field as a constant (`decltype(field)::value` is usable
// where a constant expression is needed) and answers whether to go on.
template <class Record, std::size_t I>
struct FieldAt {
    static constexpr std::size_t index = I;
    static constexpr const auto& value = get<I>(description<Record>.fields);
};

template <class Record, class Visit>
constexpr bool visit_fields(Visit&& visit) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (visit(FieldAt<Record, I>{}) && ...);
    }
    (std::make_index_sequence<description<Record>.field_count>{});
}

// Every field, with no answer to ask: a fold of its own, not a visit with a
// lambda around `each`, which would be one more instantiation per field.
template <class Record, class Each>
constexpr void for_each_field(Each&& each) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (each(FieldAt<Record, I>{}), ...);
    }
    (std::make_index_sequence<description<Record>.field_count>{});
}

// Empty: asking it for `none` stops the build with the member in the
// compiler's first line.
template <auto member>
struct no_name_from_this_member__give_one_with_with_id {};

// The field's entry with the names it leaves out taken from its member.
template <class FieldConstant>
struct NamedEntry {
    static constexpr const auto& field = FieldConstant::value;
    using Names = naming::MemberName<field.member>;
    static constexpr bool named_or_nameable =
        Names::found || !(field.arg.id.empty() || (field.arg.long_from_member && field.arg.long_name.empty()));
    static_assert(std::conditional_t<named_or_nameable, NoMistake,
                                     no_name_from_this_member__give_one_with_with_id<field.member>>::none);

    static constexpr Arg arg = [] {
        Arg out = field.arg;
        if (out.id.empty()) {
            out.id = Names::written;
            if (out.value_name.empty() && out.takes_value()) out.value_name = Names::placeholder;
        }
        if (out.long_from_member && out.long_name.empty()) out.long_name = Names::word;
        out.long_from_member = false;
        return out;
    }();
};

// The id of a field of any kind: an argument's, or a group's (its member's
// name unless given).
template <class FieldConstant>
constexpr std::string_view field_id() {
    constexpr const auto& field = FieldConstant::value;
    if constexpr (is_subcommand_field<std::remove_cvref_t<decltype(field)>>) {
        if (!field.id.empty()) return field.id;
        return naming::MemberName<field.member>::written;
    } else {
        return NamedEntry<FieldConstant>::arg.id;
    }
}

}  // namespace argot::records
