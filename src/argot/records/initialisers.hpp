// The member initialisers a compiler could not read while compiling, checked
// when the program first parses, before any word is read: the same clashes
// (join.hpp) that stop the build where the record is built while compiling.
//
// A record with a std::filesystem::path member (any compiler) or a
// std::string one (clang 14 with libstdc++ 12, libc++ 14) is not built
// while compiling, so its initialisers are defaults read at run time. A
// clash among them is no word of the user's: the parse throws
// ProgrammingError naming the clash as the compiler would, the record and
// the member, every time it is called:
//
//     argot: programming error: flag_member_initialised_true: the member &tool::Install::force
//     of the record Install (its initialiser, read when the program runs)
//
// Where every record of the tree is built while compiling, nothing is
// checked and nothing is kept. Otherwise the check runs once, into a
// constant of the parse (a function's static: its first call makes it, on
// any thread).
//
// A number or an enum at 0 is not always told apart from one left without
// an initialiser, as g++ tells them: a value-initialised record holds 0
// either way. The language tells only whether some scalar member of a
// record lacks one (a `const Record` may not be default-initialised then).
// So a 0 is an initialiser where none lacks one, no initialiser where it
// is the one member that can lack it, and otherwise unknown: the clashes
// that hang on it (a 0 that differs from a declared default, a member
// without an initialiser that is not required) are not checked then.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "argot/decl/value.hpp"
#include "argot/parse/match.hpp"
#include "argot/records/join.hpp"
#include "argot/records/names.hpp"
#include "argot/records/tree.hpp"

namespace argot::records {

namespace initialisers {

// `const T t;` is allowed for a class without a constructor of its own only
// when every member of scalar type has an initialiser.
template <class T>
concept ConstDefaultInitialisable = requires {
    new const T;
};

// Converts to anything: counts the members of an aggregate.
struct AnyValue {
    template <class T>
    operator T() const;
};
template <class Record, std::size_t... I>
constexpr bool takes_values(std::index_sequence<I...>) {
    return requires {
        Record{(static_cast<void>(I), AnyValue{})...};
    };
}
template <class Record, std::size_t N = 0>
constexpr std::size_t member_count() {
    if constexpr (takes_values<Record>(std::make_index_sequence<N + 1>{})) {
        return member_count<Record, N + 1>();
    } else {
        return N;
    }
}

template <class Member>
inline constexpr bool scalar_or_enum = std::is_arithmetic_v<Member> || std::is_enum_v<Member>;

// A described member that may be the one without an initialiser: a scalar
// at its zero, or a class that does not start on its own.
template <class Record, class FieldConstant>
bool may_lack_initialiser(const Record& record) {
    constexpr const auto& field = FieldConstant::value;
    using Member = std::remove_cvref_t<decltype(record.*field.member)>;
    if constexpr (scalar_or_enum<Member>) {
        return record.*field.member == Member{};
    } else {
        return !ConstDefaultInitialisable<Member>;
    }
}

// What a number or an enum at its zero says of its initialiser.
enum class Zero : std::uint8_t {
    initialised,    // every scalar member of the record has an initialiser
    uninitialised,  // the record says one lacks it, and no other can be it
    unknown,        // either: nothing is checked that depends on it
};

template <class Record>
Zero zero_of(const Record& record) {
    if constexpr (!std::is_aggregate_v<Record>) {
        return Zero::unknown;
    } else if constexpr (ConstDefaultInitialisable<Record>) {
        return Zero::initialised;
    } else if constexpr (member_count<Record>() != description<Record>.field_count) {
        return Zero::unknown;
    } else {
        std::size_t candidates = 0;
        for_each_field<Record>([&](auto field) {
            if (may_lack_initialiser<Record, decltype(field)>(record)) ++candidates;
        });
        return candidates == 1 ? Zero::uninitialised : Zero::unknown;
    }
}

// The member's start as it would be read while compiling. `word` keeps the
// text the start points at.
template <class Record, auto member>
Initial start_of(const Record& record, Zero zero, std::string& word) {
    using Member = std::remove_cvref_t<decltype(record.*member)>;
    const Member& value = record.*member;
    if constexpr (scalar_or_enum<Member> && !std::is_same_v<Member, bool>) {
        if (value == Member{} && zero == Zero::uninitialised) return Initial{Start::none};
        if (value == Member{} && zero == Zero::unknown) return Initial{Start::unread};
    }
    if constexpr (std::is_same_v<Member, bool>) {
        return value ? Initial{Start::value, "true"} : Initial{Start::empty};
    } else if constexpr (NamedEnum<Member>) {
        return Initial{Start::value, EnumWords<Member>::text_of(value).value_or(std::string_view())};
    } else if constexpr (std::is_floating_point_v<Member>) {
        return Initial{.start = Start::at_run_time, .floating = static_cast<double>(value)};
    } else if constexpr (std::is_integral_v<Member>) {
        word = whole_word(value);
        return Initial{Start::value, word};
    } else if constexpr (std::is_same_v<Member, std::string>) {
        if (value.empty()) return Initial{Start::empty};
        word = value;
        return Initial{Start::value, word};
    } else if constexpr (is_optional<Member>) {
        return Initial{value.has_value() ? Start::value : Start::empty};
    } else if constexpr (is_list<Member>) {
        return Initial{value.empty() ? Start::empty : Start::value};
    } else {
        return Initial{};
    }
}

// "argot: programming error: CLASH: the member MEMBER of the record RECORD
// (its initialiser, read when the program runs)", the clash named as the
// compiler's message spells it (extract.cpp: its table of names is made
// once, in the library).
std::string clash_message(FieldClash clash, std::string_view member, std::string_view record);

template <class Record, class FieldConstant>
std::optional<std::string> clash_of(const Record& record, Zero zero) {
    constexpr const auto& field = FieldConstant::value;
    using Member = typename std::remove_cvref_t<decltype(field)>::member_type;
    std::string word;
    const Initial start = start_of<Record, field.member>(record, zero, word);
    const FieldClash clash =
        complete<Member>(Joined{NamedEntry<FieldConstant>::arg, field.clash, field.required_declared}, start).clash;
    if (clash == FieldClash::none) return std::nullopt;
    return clash_message(clash, naming::argument_of(naming::spelling_of_value<field.member>()),
                         record_display_name<Record>);
}

// The records whose tree holds the record's own subcommands.
template <class Group>
struct Alternatives;
template <class... Records>
struct Alternatives<std::variant<Records...>> {
    template <class Each>
    static bool visit(Each&& each) {
        return (each(std::type_identity<Records>{}) && ...);
    }
    template <template <class> class Test>
    static constexpr bool any = (Test<Records>::value || ...);
};

template <class Record>
struct ReadAtRunTime;

template <class Record>
constexpr bool read_at_run_time() {
    using Group = SubcommandGroupOf<Record>;
    if constexpr (!BuiltWhileCompiling<Record>) {
        return true;
    } else if constexpr (std::is_void_v<Group>) {
        return false;
    } else {
        return Alternatives<Group>::template any<ReadAtRunTime>;
    }
}
template <class Record>
struct ReadAtRunTime : std::bool_constant<read_at_run_time<Record>()> {};

// The first clash in the record and the records below it.
template <class Record>
std::optional<std::string> first_clash() {
    std::optional<std::string> found;
    if constexpr (!BuiltWhileCompiling<Record>) {
        const Record record{};
        const Zero zero = zero_of(record);
        visit_fields<Record>([&](auto field) {
            using One = std::remove_cvref_t<decltype(decltype(field)::value)>;
            if constexpr (!is_subcommand_field<One>) {
                if constexpr (!FieldArg<Record, decltype(field)>::failed) {
                    found = clash_of<Record, decltype(field)>(record, zero);
                }
            }
            return !found;
        });
    }
    using Group = SubcommandGroupOf<Record>;
    if constexpr (!std::is_void_v<Group>) {
        if (!found) {
            Alternatives<Group>::visit([&](auto each) {
                using Below = typename decltype(each)::type;
                if constexpr (ReadAtRunTime<Below>::value) found = first_clash<Below>();
                return !found;
            });
        }
    }
    return found;
}

}  // namespace initialisers

// Throws ProgrammingError for the clash, if there is one (extract.cpp).
void throw_initialiser_clash(const std::optional<std::string>& clash);

// Throws ProgrammingError for a clash of an initialiser read when the
// program runs, anywhere in the root's tree; checks once, and only a tree
// that holds such a record. A tree with a clash is looked at again on each
// parse, and throws again: only a tree without one is ever marked checked,
// so that each parse after the first asks one byte.
template <class Root>
void check_initialisers() {
    if constexpr (initialisers::ReadAtRunTime<Root>::value) {
        [[maybe_unused]] static const bool checked = (throw_initialiser_clash(initialisers::first_clash<Root>()), true);
    }
}

}  // namespace argot::records
