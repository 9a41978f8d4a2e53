// Typed values, and the value types that turn a command-line word into one.
//
// A value type is a description, not a case of an enum: its parser, the
// words it accepts if they are a fixed set, and how a completion offers it.
// The parser, help, man page and completions ask the description, so a new
// kind of value is one more description here and nothing elsewhere:
//
//     constexpr std::string_view levels[] = {"low", "medium", "high"};
//     constexpr argot::Arg level =
//         argot::Arg::option("level", "level").with_type(argot::ValueType::choice(levels));
//
// parse_value(level.type, "high") gives the text "high"; "hgih" is refused
// as not one of the choices, with "high" as the similar word.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "argot/decl/error_kind.hpp"

namespace argot {

// A path's bytes as given, which need not be text. The engine keeps them as
// they are; a consumer makes its path type of them (std::filesystem costs
// every file that would include it).
struct PathWord {
    std::string bytes;
    bool operator==(const PathWord&) const = default;
};

using Value = std::variant<bool, std::uint64_t, std::uint32_t, std::string, PathWord>;

// The position in Value of the alternative T, which is how a value type says
// what its parser makes.
template <class T, class... Alternatives>
constexpr std::size_t alternative_index(const std::variant<Alternatives...>*) {
    constexpr bool same[] = {std::is_same_v<T, Alternatives>...};
    for (std::size_t i = 0; i < sizeof...(Alternatives); ++i) {
        if (same[i]) return i;
    }
    return sizeof...(Alternatives);
}
template <class T>
inline constexpr std::size_t value_alternative = alternative_index<T>(static_cast<const Value*>(nullptr));

// Why a word is not a value of its type. The words that say so are the
// message table's (messages.hpp): a refusal is data.
// A program's own value type may say why in its own words (Own).
// NotFlagWord: a flag's environment variable holds none of the words a
// flag reads there (argot/parse/check.cpp).
enum class Reason : std::uint8_t { NotUtf8, Negative, NotDecimal, NotBool, NotChoice, Own, NotFlagWord };

struct ValueProblem {
    ErrorKind kind;
    Reason reason;
    std::uint64_t max = 0;                         // NotDecimal: the largest number accepted
    std::span<const std::string_view> accepted{};  // NotChoice: the words accepted
    std::optional<std::string_view> similar{};     // NotChoice: an accepted word close to the one given
    std::string_view own_words{};                  // Own: static text, "expected an even number"
};

using ParsedValue = std::variant<Value, ValueProblem>;

// What a completion offers for a value: nothing in particular, file names,
// or the type's own words.
enum class ValueCompletion : std::uint8_t { AnyWord, Path, Words };

struct ValueType {
    using Parser = ParsedValue (*)(const ValueType& self, std::string_view word);
    using Checker = std::optional<ValueProblem> (*)(const ValueType& self, std::string_view word);

    Parser parser;
    // The alternative of Value that the parser makes (value_alternative<T>).
    std::size_t holds = value_alternative<std::string>;
    ValueCompletion completion = ValueCompletion::AnyWord;
    // The only words a value may be, in the order help lists them; empty when
    // the type accepts words of a form rather than from a list.
    std::span<const std::string_view> words{};
    // Set where the value is the word itself, unchanged (text, paths,
    // choices): accepts or refuses a word without making the value, so that
    // a match keeps a view of the word and the value is made once, where it
    // is taken. `parser` must then make a std::string or PathWord of the word.
    Checker check = nullptr;

    ParsedValue parse(std::string_view word) const { return parser(*this, word); }

    // Words kept as given, refused when they are not UTF-8.
    static const ValueType Text;
    // Decimal digits only: no sign, no base prefix, no blanks, no fraction.
    static const ValueType U64;
    static const ValueType U32;
    // Bytes kept as given: a path need not be text.
    static const ValueType Path;
    // "true" or "false"; flags record theirs without reading a word.
    static const ValueType Bool;
    // One of a fixed set of words, kept as the text of the word. The words
    // must outlive every tree that uses them: declare them constexpr.
    static constexpr ValueType choice(std::span<const std::string_view> words);

    constexpr bool operator==(const ValueType& other) const {
        return parser == other.parser && holds == other.holds && completion == other.completion &&
               words.data() == other.words.data() && words.size() == other.words.size() && check == other.check;
    }
};

ParsedValue parse_text(const ValueType&, std::string_view word);
ParsedValue parse_u64(const ValueType&, std::string_view word);
ParsedValue parse_u32(const ValueType&, std::string_view word);
ParsedValue parse_path(const ValueType&, std::string_view word);
ParsedValue parse_bool(const ValueType&, std::string_view word);
ParsedValue parse_choice(const ValueType& self, std::string_view word);
std::optional<ValueProblem> check_text(const ValueType&, std::string_view word);
std::optional<ValueProblem> check_path(const ValueType&, std::string_view word);
std::optional<ValueProblem> check_choice(const ValueType& self, std::string_view word);

inline constexpr ValueType ValueType::Text{.parser = &parse_text, .check = &check_text};
inline constexpr ValueType ValueType::U64{.parser = &parse_u64, .holds = value_alternative<std::uint64_t>};
inline constexpr ValueType ValueType::U32{.parser = &parse_u32, .holds = value_alternative<std::uint32_t>};
inline constexpr ValueType ValueType::Path{.parser = &parse_path,
                                           .holds = value_alternative<PathWord>,
                                           .completion = ValueCompletion::Path,
                                           .check = &check_path};
inline constexpr ValueType ValueType::Bool{.parser = &parse_bool, .holds = value_alternative<bool>};

constexpr ValueType ValueType::choice(std::span<const std::string_view> words) {
    return ValueType{.parser = &parse_choice,
                     .holds = value_alternative<std::string>,
                     .completion = ValueCompletion::Words,
                     .words = words,
                     .check = &check_choice};
}

// Whether T is what the value parser of `type` makes.
template <class T>
constexpr bool holds_values_of(const ValueType& type) {
    return type.holds == value_alternative<T>;
}

inline ParsedValue parse_value(const ValueType& type, std::string_view word) {
    return type.parse(word);
}

}  // namespace argot
