// What a member's type says of its argument: the value type it holds, and
// whether it is one value, a value that may be missing, or a list.
//
// A member's value type is found through ValueTraits. The layer knows text,
// bool, every integer and floating type (exact limits: see ValueType::number),
// std::filesystem::path (path_member.hpp) and
// every enum, whose words are its enumerators' (names.hpp) or, declared
// beside it, its own:
//
//     enum class Color { Auto, Always, Never };  // auto, always, never
//     constexpr auto words(argot::records::For<Color>) {  // only where they differ
//         return std::array{std::pair{Color::Auto, "auto"}, std::pair{Color::Always, "on"},
//                           std::pair{Color::Never, "off"}};
//     }
//
// Such an enum is a choice everywhere: help lists its words, a wrong word is
// refused with them and a tip, completions offer them, the rendering and
// to_args write the word. Any other type is one specialisation of
// ValueTraits, in the program's own files: see docs/guide.md.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "argot/completion/shells.hpp"
#include "argot/decl/decl.hpp"
#include "argot/decl/value.hpp"
#include "argot/parse/match.hpp"
#include "argot/records/names.hpp"
#include "argot/text/text.hpp"

namespace argot::records {

// The tag a program's `describe` and `words` overloads take, found by
// argument-dependent lookup beside the record or the enum.
template <class T>
struct For {};

// The engine's shells, a choice wherever a record holds one: each goes by
// the word its completion writer does ("powershell", not "power-shell").
// Declared here, beside the tag, so that every file reads the same words.
constexpr auto words(For<Shell>) {
    using completion::shell_writers;
    std::array<std::pair<Shell, std::string_view>, std::size(shell_writers)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {shell_writers[i].shell, shell_writers[i].name};
    return out;
}

// What the engine keeps for a value type and how the member's value is made
// of it:
//   using stored = ...;                  // an alternative of argot::Value: what `type` makes
//   static constexpr ValueType type;      // parses a word into `stored`
//   static T from_stored(stored&&);       // the member's value from a parsed one
//   static std::string word(const T&);    // optional: the word that parses back (to_args)
//   static void append_debug(std::string&, const T&);  // optional: its rendering
template <class T>
struct ValueTraits;

template <class T, const ValueType& Type>
struct SameAsStored {
    using stored = T;
    static constexpr ValueType type = Type;
    static T from_stored(T&& value) { return std::move(value); }
};

template <>
struct ValueTraits<std::string> : SameAsStored<std::string, ValueType::Text> {};
template <>
struct ValueTraits<bool> : SameAsStored<bool, ValueType::Bool> {};
template <>
struct ValueTraits<std::uint64_t> : SameAsStored<std::uint64_t, ValueType::U64> {};
template <>
struct ValueTraits<std::uint32_t> : SameAsStored<std::uint32_t, ValueType::U32> {};

// ---- numbers of every width ------------------------------------------------

// The integer types that hold numbers: not bool, not the character types.
template <class T>
concept WholeNumber =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
    !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

// Every integer and floating type, with its exact limits: a std::int16_t
// member takes -32768 to 32767, a float member float's finite range. The
// parser keeps to the limits, so the narrowing below never loses a value;
// a value added by hand that does not fit is the program's mistake.
template <class T>
requires(WholeNumber<T> || std::is_same_v<T, float> || std::is_same_v<T, double>) struct ValueTraits<T> {
    using stored = std::conditional_t<std::is_floating_point_v<T>, double,
                                      std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>;
    static constexpr ValueType type = ValueType::number<T>();

    static T from_stored(stored value) {
        if constexpr (std::is_floating_point_v<T>) {
            constexpr auto largest = static_cast<double>(std::numeric_limits<T>::max());
            if (!(value >= -largest && value <= largest)) throw ProgrammingError("a number beyond its member's type");
        } else {
            if (!std::in_range<T>(value)) throw ProgrammingError("a number beyond its member's type");
        }
        return static_cast<T>(value);
    }
    // A word that parses back to the same value ("-5", "0.1", "1e+100").
    static std::string word(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            return decimal_word(value);
        } else {
            return whole_word(value);
        }
    }
};

// ---- enums named by their words -------------------------------------------

// The values an enum's enumerators are looked for among: 0 up to this. An
// enumerator outside it has no word unless the enum names its words itself.
inline constexpr int enumerator_scan_end = 64;

template <class E>
concept WordsGiven = std::is_enum_v<E> && requires {
    words(For<E>{});
};

// The enumerators found among 0..63, in the order of their values. Which
// values have a name is read from one spelling of them all; the forms of a
// name are made only for the values that have one.
template <class E>
struct Enumerators {
    static constexpr std::array<bool, enumerator_scan_end> named = []<int... I>(std::integer_sequence<int, I...>) {
        constexpr auto pack =
            naming::names_in_pack<enumerator_scan_end>(naming::spelling_of_values<static_cast<E>(I)...>());
        if constexpr (pack.read) {
            return pack.named;
        } else {
            return std::array<bool, enumerator_scan_end>{
                naming::value_has_name<&naming::spelling_of_value<static_cast<E>(I)>>()...};
        }
    }
    (std::make_integer_sequence<int, enumerator_scan_end>{});
    static constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const bool one : named) n += one ? 1 : 0;
        return n;
    }();
    // The values that have a name, in order.
    static constexpr std::array<int, count> found = [] {
        std::array<int, count> out{};
        std::size_t next = 0;
        for (int i = 0; i < enumerator_scan_end; ++i) {
            if (named[static_cast<std::size_t>(i)]) out[next++] = i;
        }
        return out;
    }();

    static constexpr auto table() {
        return []<std::size_t... K>(std::index_sequence<K...>) {
            return std::array<std::pair<E, std::string_view>, count>{
                std::pair{static_cast<E>(found[K]), naming::EnumeratorName<static_cast<E>(found[K])>::word}...};
        }
        (std::make_index_sequence<count>{});
    }
};

// An enum is a choice when it names its words (`words`, beside it) or when
// the compiler names at least one of its enumerators among 0..63: `Always`
// is the word `always`, `DryRun` the word `dry-run`.
template <class E>
concept NamedEnum = std::is_enum_v<E> &&(WordsGiven<E> || Enumerators<E>::count > 0);

template <class E>
constexpr auto words_of_enum() {
    if constexpr (WordsGiven<E>) {
        return words(For<E>{});
    } else {
        return Enumerators<E>::table();
    }
}

// An enum's words in static storage, in the order the program wrote them or,
// derived, of the values (the order help lists them).
template <NamedEnum E>
struct EnumWords {
    static constexpr auto table = words_of_enum<E>();
    static constexpr std::size_t count = std::size(table);

    static constexpr std::array<std::string_view, count> texts = [] {
        std::array<std::string_view, count> out{};
        for (std::size_t i = 0; i < count; ++i) out[i] = std::string_view(table[i].second);
        return out;
    }();
    static constexpr std::array<E, count> values = [] {
        std::array<E, count> out{};
        for (std::size_t i = 0; i < count; ++i) out[i] = table[i].first;
        return out;
    }();

    // Each value and each word once, and no word empty: a word names one value.
    static constexpr bool well_formed = [] {
        if (count == 0) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (texts[i].empty()) return false;
            for (std::size_t j = 0; j < i; ++j) {
                if (texts[i] == texts[j] || values[i] == values[j]) return false;
            }
        }
        return true;
    }();

    static constexpr std::optional<std::string_view> text_of(E value) {
        for (std::size_t i = 0; i < count; ++i) {
            if (values[i] == value) return texts[i];
        }
        return std::nullopt;
    }
    static constexpr std::optional<E> value_of(std::string_view text) {
        for (std::size_t i = 0; i < count; ++i) {
            if (texts[i] == text) return values[i];
        }
        return std::nullopt;
    }
};

template <NamedEnum E>
struct ValueTraits<E> {
    static_assert(EnumWords<E>::well_formed, "an enum's words must be given, each word and each value once");

    using stored = std::string;
    static constexpr ValueType type = ValueType::choice(EnumWords<E>::texts);

    // The choice's parser took only the enum's words.
    static E from_stored(std::string&& word) { return *EnumWords<E>::value_of(word); }
    // A value without a word (a cast number) writes its number, which no
    // command line gives back.
    static std::string word(E value) {
        if (const auto text = EnumWords<E>::text_of(value)) return std::string(*text);
        return whole_word(static_cast<std::underlying_type_t<E>>(value));
    }
    static void append_debug(std::string& out, E value) { append_text(out, word(value)); }
};

// ---- what a member's type says --------------------------------------------

template <class T>
concept HasValueType = requires {
    typename ValueTraits<T>::stored;
    { ValueTraits<T>::type } -> std::convertible_to<ValueType>;
};

// One value, a value that may be missing, or a list of values.
enum class Shape : std::uint8_t { one, optional, list };

template <class Member>
struct ShapeOf {
    using value = Member;
    static constexpr Shape shape = Shape::one;
};
template <class T>
struct ShapeOf<std::optional<T>> {
    using value = T;
    static constexpr Shape shape = Shape::optional;
};
template <class T>
struct ShapeOf<std::vector<T>> {
    using value = T;
    static constexpr Shape shape = Shape::list;
};

template <class T>
inline constexpr bool is_optional = ShapeOf<T>::shape == Shape::optional;
template <class T>
inline constexpr bool is_list = ShapeOf<T>::shape == Shape::list;

// Stands in for the traits of a type the layer does not know, once its one
// error is out, so that nothing else fails after it.
struct UnknownValue {
    using stored = std::string;
    static constexpr ValueType type = ValueType::Text;
};

template <class T>
using TraitsOf = std::conditional_t<HasValueType<T>, ValueTraits<T>, UnknownValue>;

// An unsigned integer, bool aside: what a counted flag fills, as well as a
// value.
template <class Member>
inline constexpr bool counts_into = WholeNumber<Member>&& std::is_unsigned_v<Member>;

// A count as the member holds it: one beyond its largest value stays there.
template <class Member>
requires counts_into<Member> constexpr Member count_as(std::uint64_t count) {
    constexpr std::uint64_t most = std::numeric_limits<Member>::max();
    return static_cast<Member>(count < most ? count : most);
}

template <class Member>
struct FieldTraits : TraitsOf<typename ShapeOf<Member>::value> {
    using value = typename ShapeOf<Member>::value;
    static constexpr Shape shape = ShapeOf<Member>::shape;
    static constexpr bool known = HasValueType<value> || counts_into<Member>;
    static constexpr bool is_flag = shape == Shape::one && std::is_same_v<value, bool>;
    static constexpr Action action = is_flag ? Action::SetTrue : shape == Shape::list ? Action::Append : Action::Set;
};

}  // namespace argot::records
