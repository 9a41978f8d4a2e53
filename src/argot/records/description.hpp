// Typed records for any program: describe a record's fields once, and the
// command tree, extraction, the one-line rendering and the way back to an
// argument vector all follow from that one description.
//
// A record is a struct whose members are its arguments; a group of
// subcommands is a struct holding `std::variant<...> value` (with `using
// Variant = ...`), one alternative per subcommand. A program describes each
// record by a `describe` function beside it (found by argument-dependent
// lookup), giving names and texts, and one entry per member. The member's
// type says what kind of argument it is; the entry adds only what the type
// cannot say:
//
//     namespace tool {
//     struct Add { std::string name; std::optional<std::uint64_t> size; bool force = false; };
//     struct Remove { std::vector<std::string> names; };
//     struct Commands { using Variant = std::variant<Add, Remove>; Variant value; };
//     struct Cli { Commands command; };
//
//     using namespace argot::records;
//     constexpr auto describe(For<Add>) {
//         return command<Add>("add", "Add", "Add an entry",
//                             field(&Add::name, positional("name")),
//                             field(&Add::size, option("size", "size").with_help("Size in bytes")),
//                             field(&Add::force, flag("force", "force").with_short('f')));
//     }
//     constexpr auto describe(For<Remove>) {
//         return command<Remove>("remove", "Remove", "Remove entries", field(&Remove::names, positional("names")));
//     }
//     constexpr auto describe(For<Cli>) {
//         return command<Cli>("tool", "Cli", "A tool", subcommands(&Cli::command, "command")).with_version("1.0");
//     }
//     }  // namespace tool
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
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/records/join.hpp"
#include "argot/records/values.hpp"
#include "argot/decl/value.hpp"

namespace argot::records {

template <class Record, class Member>
struct Field {
    using record_type = Record;
    using member_type = Member;
    Member Record::*member;
    Arg arg;  // the entry joined with the member's type
    FieldClash clash = FieldClash::none;
    bool required_declared = false;
};

// A member that holds a group of subcommands, not an argument. An optional
// member makes the subcommand optional.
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

// A command's name, and the line its description stands on: a group's
// commands are described in the order of its variant (checked), which is the
// order of the help listing.
struct CommandName {
    std::string_view text;
    std::uint_least32_t line;

    // Implicit, so that a description writes the name as a plain literal.
    // __builtin_LINE rather than std::source_location, which clang 14 cannot
    // evaluate with libstdc++ 12.
    consteval CommandName(const char* name, std::uint_least32_t where = __builtin_LINE()) : text(name), line(where) {}
};

template <class Record, class... Fields>
struct CommandDescription {
    using record_type = Record;
    std::string_view name;          // the subcommand's name
    std::uint_least32_t line;       // where the description stands
    std::string_view display_name;  // the record's name in renderings and its group's name
    std::string_view about;
    std::tuple<Fields...> fields;
    std::string_view version{};
    bool is_hidden = false;
    bool is_subcommand_required = false;
    bool is_help_when_no_args = false;
    std::array<std::string_view, 1> alias_storage{};
    std::size_t alias_count = 0;
    std::array<std::string_view, 4> visible_alias_storage{};
    std::size_t visible_alias_count = 0;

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
    // An alias that help and completions show beside the name.
    constexpr CommandDescription visible_alias(std::string_view alias_name) const {
        CommandDescription copy = *this;
        copy.visible_alias_storage.at(copy.visible_alias_count++) = alias_name;
        return copy;
    }
};

template <class Record, class... Fields>
constexpr CommandDescription<Record, Fields...> command(CommandName name, std::string_view display_name,
                                                        std::string_view about, Fields... fields) {
    return CommandDescription<Record, Fields...>{name.text, name.line, display_name, about,
                                                 std::tuple<Fields...>{fields...}};
}

template <class Record>
concept Described = requires {
    describe(For<Record>{});
};

template <class>
inline constexpr bool always_false = false;

template <class Record>
consteval auto description_of() {
    if constexpr (Described<Record>) {
        return describe(For<Record>{});
    } else {
        static_assert(always_false<Record>,
                      "this record has no description: declare `constexpr auto describe(argot::records::For<Record>)` "
                      "beside it");
        return CommandDescription<Record>{};
    }
}

// Each record's description, evaluated once.
template <class Record>
inline constexpr auto description = description_of<Record>();

template <class F>
inline constexpr bool is_subcommand_field = false;
template <class R, class M>
inline constexpr bool is_subcommand_field<SubcommandField<R, M>> = true;

// The one compile-time walk over a record's fields, in declaration order:
// `visit` gets each field as a constant (`decltype(field)::value` is usable
// where a constant expression is needed) and answers whether to go on.
template <class Record, std::size_t I>
struct FieldAt {
    static constexpr const auto& value = std::get<I>(description<Record>.fields);
};

template <class Record, class Visit>
constexpr bool visit_fields(Visit&& visit) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (visit(FieldAt<Record, I>{}) && ...);
    }
    (std::make_index_sequence<description<Record>.field_count>{});
}

template <class Record, class Each>
constexpr void for_each_field(Each&& each) {
    visit_fields<Record>([&](auto field) {
        each(field);
        return true;
    });
}

}  // namespace argot::records
