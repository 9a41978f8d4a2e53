// One argument from two sources: what the member's type says (values.hpp)
// and what the description's entry says. Where both hold, the argument keeps
// both; where they cannot, the result is the clash, and the tree does not
// compile (tree.hpp names the record, the field and the clash). Nothing one
// side says is dropped for the other.
//
// Two steps, because the second needs the member as a constant:
//   join<Member>(entry)     the member's type and the entry (in `field()`);
//   complete(joined, start) then the member's initialiser, read from a
//                           record built while compiling: an initialiser is
//                           the argument's default. Where the compiler
//                           cannot build the record then, the argument
//                           reads it when the program runs, so that every
//                           compiler gives the same defaults.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "argot/decl/decl.hpp"
#include "argot/decl/value.hpp"
#include "argot/records/values.hpp"

namespace argot::records {

// Each value reads as a sentence in the compiler's message.
enum class FieldClash : std::uint8_t {
    none,
    flag_on_a_member_that_is_not_bool,
    bool_member_takes_no_value__declare_it_with_flag,
    list_action_on_a_member_that_is_not_a_vector,
    help_or_version_action_on_a_member,
    type_contradicts_the_member,
    choices_on_a_member_that_is_not_text,
    choices_on_an_enum_member__its_words_are_its_choices,
    required_on_an_optional_member,
    required_on_a_flag,
    required_with_a_default,
    default_on_an_optional_member,
    default_on_a_required_list,
    default_on_a_flag,
    default_is_not_a_value_of_the_member,
    default_differs_from_the_member_initialiser,
    required_but_the_member_has_an_initialiser,
    // Zero may be its initial value or none: a compiler that reads the
    // initialiser only when the program runs cannot tell, so the record says.
    number_or_enum_without_initialiser__give_one_or_make_required,
    // Only a negatable flag (make_negatable) may start true.
    flag_member_initialised_true,
    optional_member_initialised_with_a_value,
    list_member_initialised_with_values,
    counted_flag_on_a_member_that_is_not_an_unsigned_integer,
    counted_member_initialised_above_zero,
    range_on_a_member_that_is_not_a_number,
    // Reversed, or beyond what the member's type holds.
    range_that_the_member_type_cannot_take,
    member_initialiser_outside_the_range,
};

struct Joined {
    Arg arg;
    FieldClash clash = FieldClash::none;
    bool required_declared = false;  // the entry said make_required()
};

namespace joining {

// What Arg::option and Arg::positional start with: no type was asked for.
constexpr bool is_plain_text(const ValueType& type) {
    return holds_values_of<std::string>(type) && type.completion == ValueCompletion::AnyWord && type.words.empty();
}

// Whether the engine's parser of `type` would take the word: answered for
// the types whose words are known while compiling, taken on trust for others.
constexpr bool accepts(const ValueType& type, std::string_view word) {
    if (!type.words.empty()) {
        for (const std::string_view& allowed : type.words) {
            if (allowed == word) return true;
        }
        return false;
    }
    return may_be_number_of(type, word);
}

template <class Member>
constexpr FieldClash join_action(Arg& arg) {
    using Traits = FieldTraits<Member>;
    switch (arg.action) {
        case Action::SetTrue: return Traits::is_flag ? FieldClash::none : FieldClash::flag_on_a_member_that_is_not_bool;
        case Action::Append:
            return Traits::shape == Shape::list ? FieldClash::none
                                                : FieldClash::list_action_on_a_member_that_is_not_a_vector;
        case Action::Count:
            return counts_into<Member> ? FieldClash::none
                                       : FieldClash::counted_flag_on_a_member_that_is_not_an_unsigned_integer;
        case Action::Set:
            if (Traits::is_flag) return FieldClash::bool_member_takes_no_value__declare_it_with_flag;
            arg.action = Traits::action;  // a vector member makes a list
            return FieldClash::none;
        case Action::Help:
        case Action::Version: return FieldClash::help_or_version_action_on_a_member;
    }
    return FieldClash::none;
}

template <class Member>
constexpr FieldClash join_type(Arg& arg) {
    using Traits = FieldTraits<Member>;
    using Value = typename Traits::value;
    const ValueType asked = arg.type;
    // A range given before the member's type is known (in_range on a plain
    // option) waits in the text type for it.
    const bool range_waits = holds_values_of<std::string>(asked) && asked.number_kind() != NumberKind::None;
    if (range_waits) {
        if (!is_plain_text(asked) || Traits::type.number_kind() == NumberKind::None) {
            return FieldClash::range_on_a_member_that_is_not_a_number;
        }
        if (!fit_range(asked.bounds, Traits::type.bounds)) return FieldClash::range_that_the_member_type_cannot_take;
        arg.type = Traits::type.limited_to(asked.bounds);
        return FieldClash::none;
    }
    if constexpr (std::is_same_v<Value, std::string>) {
        // Any type that makes text refines a text member: choices, a parser of one's own.
        if (holds_values_of<std::string>(asked)) return FieldClash::none;
    } else if constexpr (NamedEnum<Value>) {
        if (!asked.words.empty()) return FieldClash::choices_on_an_enum_member__its_words_are_its_choices;
    } else {
        // Asked for on purpose and making what the member holds: a parser of one's own.
        if (!is_plain_text(asked) && holds_values_of<typename Traits::stored>(asked)) return FieldClash::none;
        if (!asked.words.empty()) return FieldClash::choices_on_a_member_that_is_not_text;
    }
    if (!is_plain_text(asked)) return FieldClash::type_contradicts_the_member;
    arg.type = Traits::type;
    return FieldClash::none;
}

template <class Member>
constexpr FieldClash join_presence(Arg& arg) {
    using Traits = FieldTraits<Member>;
    const bool has_default = arg.default_value.has_value();
    if constexpr (Traits::shape == Shape::optional) {
        if (arg.required) return FieldClash::required_on_an_optional_member;
        if (has_default) return FieldClash::default_on_an_optional_member;
    } else if constexpr (Traits::is_flag) {
        if (arg.required) return FieldClash::required_on_a_flag;
        if (has_default) return FieldClash::default_on_a_flag;
    } else if constexpr (Traits::shape == Shape::list) {
        // A required list takes one word or more.
        if (arg.required && has_default) return FieldClash::default_on_a_required_list;
    } else {
        if (arg.required && has_default) return FieldClash::required_with_a_default;
        // Until its initialiser is read (complete), one value is required
        // unless it has a default.
        arg.required = !has_default;
    }
    if (has_default && !accepts(arg.type, *arg.default_value)) return FieldClash::default_is_not_a_value_of_the_member;
    return FieldClash::none;
}

}  // namespace joining

// The member's type and the description's entry, joined.
template <class Member>
constexpr Joined join(Arg entry) {
    Joined out{entry, FieldClash::none, entry.required};
    out.clash = joining::join_action<Member>(out.arg);
    // A count's value type and settings are the engine's (counted()), checked with the tree.
    if (out.clash != FieldClash::none || out.arg.is_counted()) return out;
    for (const auto step : {joining::join_type<Member>, joining::join_presence<Member>}) {
        out.clash = step(out.arg);
        if (out.clash != FieldClash::none) break;
    }
    return out;
}

// ---- member initialisers ----------------------------------------------------

// How a member starts in a default-constructed record.
enum class Start : std::uint8_t {
    unread,       // not known: the type is not read
    none,         // a number or an enum without an initialiser
    at_run_time,  // read when the program runs: the record cannot be built while compiling
    empty,        // no initialiser, or one that leaves the value as its type makes it (an empty text)
    value,        // an initialiser: `text` is its word
};

struct Initial {
    Start start = Start::unread;
    std::string_view text{};  // the word of the initial value, in static storage
    // At run time: its word then, from a value-initialised record (Arg::initial).
    std::optional<std::string_view> (*read_later)() = nullptr;
    // A floating member's initialiser, read while compiling though its word
    // is made at run time: checked against a range all the same.
    std::optional<double> floating{};
};

// Digits of an unsigned number, with room for the largest std::uint64_t.
struct NumberWord {
    std::array<char, 20> digits{};
    std::size_t length = 0;

    constexpr std::string_view view() const { return {digits.data(), length}; }
};

constexpr NumberWord number_word(std::uint64_t value, bool negative = false) {
    NumberWord out;
    std::array<char, 20> reversed{};
    do {
        reversed[out.length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // The longest signed number, "-9223372036854775808", takes all 20.
    if (negative) reversed[out.length++] = '-';
    for (std::size_t i = 0; i < out.length; ++i) out.digits[i] = reversed[out.length - 1 - i];
    return out;
}
constexpr NumberWord signed_number_word(std::int64_t value) {
    // 0 - value in unsigned arithmetic is its magnitude, the smallest too.
    return value < 0 ? number_word(0 - static_cast<std::uint64_t>(value), true)
                     : number_word(static_cast<std::uint64_t>(value));
}

template <std::size_t N>
struct FixedWord {
    std::array<char, N> chars{};
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

// The member as a default-constructed record holds it. Reading a member that
// has no initialiser is no constant expression, so a scalar without one is
// told apart from one set to 0 or false.
template <class Record, auto member>
consteval auto initial_scalar() {
    Record record;
    return record.*member;
}
template <class Record, auto member>
consteval std::size_t initial_size() {
    Record record;
    if constexpr (requires { (record.*member).size(); }) {
        return (record.*member).size();
    } else {
        return (record.*member).has_value() ? 1 : 0;
    }
}
template <class Record, auto member, std::size_t N>
consteval FixedWord<N> initial_text() {
    Record record;
    FixedWord<N> out;
    for (std::size_t i = 0; i < N; ++i) out.chars[i] = (record.*member)[i];
    return out;
}

template <class Record, auto member>
concept ScalarReadable = requires {
    typename std::integral_constant<int, (static_cast<void>(initial_scalar<Record, member>()), 0)>;
};

template <class Record>
consteval bool build() {
    Record record;
    static_cast<void>(record);
    return true;
}
// Whether a default-constructed record can be made while compiling: not with
// a member whose constructor is not constexpr (std::filesystem::path), nor,
// with clang 14 and libstdc++ 12, with a std::string member. Its
// initialisers are then unread.
template <class Record>
concept BuiltWhileCompiling = requires {
    typename std::bool_constant<build<Record>()>;
};

template <class Record, auto member>
consteval auto initial_word() {
    using Member = std::remove_cvref_t<decltype(std::declval<Record&>().*member)>;
    if constexpr (std::is_same_v<Member, std::string>) {
        return initial_text<Record, member, initial_size<Record, member>()>();
    } else if constexpr (std::is_signed_v<Member>) {
        return signed_number_word(initial_scalar<Record, member>());
    } else {
        return number_word(initial_scalar<Record, member>());
    }
}

// The word of an initial value, in static storage for the tree to point at.
template <class Record, auto member>
struct InitialWord {
    static constexpr auto word = initial_word<Record, member>();
};

// The word of a member's initial value as the program runs, made once (a
// parse on any thread may ask): none for an empty text or a value without
// a word, which no default can be.
template <class Record, auto member>
struct InitialAtRunTime {
    using Member = std::remove_cvref_t<decltype(std::declval<Record&>().*member)>;

    static std::optional<std::string> word_of(const Member& value) {
        if constexpr (std::is_same_v<Member, std::string>) {
            if (value.empty()) return std::nullopt;
            return value;
        } else if constexpr (std::is_same_v<Member, bool>) {
            if (!value) return std::nullopt;
            return std::string("true");
        } else if constexpr (NamedEnum<Member>) {
            const auto text = EnumWords<Member>::text_of(value);
            if (!text) return std::nullopt;
            return std::string(*text);
        } else if constexpr (std::is_unsigned_v<Member>) {
            return whole_word(value);
        } else if constexpr (requires { ValueTraits<Member>::word(value); }) {
            std::string word = ValueTraits<Member>::word(value);
            if (word.empty()) return std::nullopt;
            return word;
        } else {
            return std::nullopt;
        }
    }

    static std::optional<std::string_view> word() {
        static const std::optional<std::string> text = word_of(Record{}.*member);
        if (!text) return std::nullopt;
        return std::string_view(*text);
    }
};

template <class Record, auto member>
consteval Initial initial_of() {
    using Member = std::remove_cvref_t<decltype(std::declval<Record&>().*member)>;
    if constexpr (!BuiltWhileCompiling<Record>) {
        return Initial{.start = Start::at_run_time, .read_later = &InitialAtRunTime<Record, member>::word};
    } else if constexpr (!std::is_same_v<Member, std::string> && !is_optional<Member> && !is_list<Member> &&
                         !ScalarReadable<Record, member>) {
        // A number, an enum or a flag without an initialiser.
        return Initial{std::is_same_v<Member, bool> ? Start::empty : Start::none};
    } else if constexpr (std::is_same_v<Member, bool>) {
        return initial_scalar<Record, member>() ? Initial{Start::value, "true"} : Initial{Start::empty};
    } else if constexpr (NamedEnum<Member>) {
        const auto text = EnumWords<Member>::text_of(initial_scalar<Record, member>());
        // A value without a word cannot be a default: "" is no word of it.
        return Initial{Start::value, text ? *text : std::string_view()};
    } else if constexpr (std::is_floating_point_v<Member>) {
        // Its shortest word is no constant expression: made when the program runs.
        return Initial{.start = Start::at_run_time,
                       .read_later = &InitialAtRunTime<Record, member>::word,
                       .floating = static_cast<double>(initial_scalar<Record, member>())};
    } else if constexpr (std::is_integral_v<Member>) {
        return Initial{Start::value, InitialWord<Record, member>::word.view()};
    } else if constexpr (std::is_same_v<Member, std::string>) {
        if (initial_size<Record, member>() == 0) return Initial{Start::empty};
        return Initial{Start::value, InitialWord<Record, member>::word.view()};
    } else if constexpr (is_optional<Member> || is_list<Member>) {
        return Initial{initial_size<Record, member>() == 0 ? Start::empty : Start::value};
    } else {
        return Initial{};
    }
}

namespace joining {

// Two words of the same value: numbers by value ("0500" is 500), others as written.
constexpr bool same_value(const ValueType& type, std::string_view declared, std::string_view initial) {
    switch (type.number_kind()) {
        case NumberKind::Unsigned: return read_unsigned(declared) == read_unsigned(initial);
        case NumberKind::Signed: return read_signed(declared) == read_signed(initial);
        default: return declared == initial;
    }
}

}  // namespace joining

// The joined argument with the member's initial value: an initialiser is a
// default, equal to any declared one; a flag, an optional or a list starts
// empty.
template <class Member>
constexpr Joined complete(Joined joined, Initial initial) {
    using Traits = FieldTraits<Member>;
    if (joined.clash != FieldClash::none || initial.start == Start::empty) return joined;
    Arg& arg = joined.arg;
    if (arg.is_counted()) {
        // Every count starts at zero: the parser gives 0 when the flag is absent.
        if (initial.start == Start::value && initial.text != "0") {
            joined.clash = FieldClash::counted_member_initialised_above_zero;
        }
        return joined;
    }
    if (initial.start == Start::unread) return joined;
    if (initial.start == Start::none) {
        if (!arg.default_value && !joined.required_declared) {
            joined.clash = FieldClash::number_or_enum_without_initialiser__give_one_or_make_required;
        }
        return joined;
    }
    if (initial.floating && arg.type.number_kind() == NumberKind::Floating &&
        !(*initial.floating >= floating_of(arg.type.bounds.low) &&
          *initial.floating <= floating_of(arg.type.bounds.high))) {
        joined.clash = FieldClash::member_initialiser_outside_the_range;
        return joined;
    }
    if (initial.start == Start::at_run_time) {
        // One value whose default the entry leaves to the initialiser: read
        // when the program runs. A declared default or `make_required()` is
        // taken as it stands, as is what a flag, an optional or a list
        // starts with (they start empty).
        if (Traits::shape == Shape::one && !Traits::is_flag && !arg.default_value && !joined.required_declared) {
            arg.initial = initial.read_later;
            arg.initial_at_run_time = true;
        }
        // A negatable flag may start true (`--no-color`).
        if (Traits::is_flag && arg.negatable) {
            arg.initial = initial.read_later;
            arg.initial_at_run_time = true;
        }
        return joined;
    }
    const auto clash = [&](FieldClash found) {
        joined.clash = found;
        return joined;
    };
    if constexpr (Traits::is_flag) {
        // Only a negatable flag can be set back to false: for it, true is a default.
        if (!arg.negatable) return clash(FieldClash::flag_member_initialised_true);
        arg.default_value = "true";
        return joined;
    } else if constexpr (Traits::shape == Shape::optional) {
        return clash(FieldClash::optional_member_initialised_with_a_value);
    } else if constexpr (Traits::shape == Shape::list) {
        return clash(FieldClash::list_member_initialised_with_values);
    } else {
        if (joined.required_declared) return clash(FieldClash::required_but_the_member_has_an_initialiser);
        if (!joining::accepts(arg.type, initial.text)) {
            return clash(arg.type.number_kind() == NumberKind::None ? FieldClash::default_is_not_a_value_of_the_member
                                                                    : FieldClash::member_initialiser_outside_the_range);
        }
        if (arg.default_value) {
            if (!joining::same_value(arg.type, *arg.default_value, initial.text)) {
                return clash(FieldClash::default_differs_from_the_member_initialiser);
            }
        } else {
            arg.default_value = initial.text;
        }
        arg.required = false;
        return joined;
    }
}

}  // namespace argot::records
