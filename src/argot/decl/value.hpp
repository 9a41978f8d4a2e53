// Typed values, and the value types that turn a command-line word into one.
//
// A value type is a description, not a case of an enum: its parser, the
// words it accepts if they are a fixed set, and how a completion offers it.
// The parser, help, man page and completions ask the description, so a new
// kind of value is one more description here and nothing elsewhere:
//
//     constexpr std::string_view levels[] = {"low", "medium", "high"};
//     constexpr argot::Arg level =
//         argot::Arg::option("level").with_type(argot::ValueType::choice(levels));
//
// parse_value(level.type, "high") gives the text "high"; "hgih" is refused
// as not one of the choices, with "high" as the similar word.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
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

using Value = std::variant<bool, std::uint64_t, std::uint32_t, std::string, PathWord, std::int64_t, double>;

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

// How the limits of a number read: the limits of an unsigned number as they
// are, of a signed one in two's complement, of a floating one as the bits
// of a double. Text, paths and flags are no number (None). Unfit marks a
// range that its number cannot take (reversed, or beyond the type's own
// limits): a mistake in the tree (validate.hpp), never parsed with.
enum class NumberKind : std::uint8_t { None, Unsigned, Signed, Floating, Unfit };

// Inclusive limits, 16 bytes and a tag: copied into every Arg.
struct NumberBounds {
    NumberKind kind = NumberKind::None;
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr bool operator==(const NumberBounds&) const = default;
};

constexpr std::uint64_t raw_of(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}
constexpr std::uint64_t raw_of(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
constexpr std::int64_t signed_of(std::uint64_t raw) {
    return static_cast<std::int64_t>(raw);
}
constexpr double floating_of(std::uint64_t raw) {
    return std::bit_cast<double>(raw);
}

// The range a program asks for, in the kind of the numbers it wrote.
template <class Number>
constexpr NumberBounds range_of(Number low, Number high) {
    static_assert(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>, "a range is of numbers");
    if constexpr (std::is_floating_point_v<Number>) {
        return {NumberKind::Floating, raw_of(static_cast<double>(low)), raw_of(static_cast<double>(high))};
    } else if constexpr (std::is_signed_v<Number>) {
        return {NumberKind::Signed, raw_of(static_cast<std::int64_t>(low)), raw_of(static_cast<std::int64_t>(high))};
    } else {
        return {NumberKind::Unsigned, static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high)};
    }
}

namespace number_detail {
// One limit as a number of `kind`, if it is one: a signed limit below zero
// is no unsigned number, a fraction no whole one.
constexpr std::optional<std::uint64_t> convert(NumberKind from, std::uint64_t raw, NumberKind to) {
    if (from == to) return raw;
    if (from == NumberKind::Floating) {
        const double value = floating_of(raw);
        // 2^63 and 2^64, where the whole numbers end.
        constexpr double signed_end = 9223372036854775808.0;
        constexpr double unsigned_end = 18446744073709551616.0;
        if (value != value) return std::nullopt;  // NaN
        if (to == NumberKind::Signed) {
            if (value < -signed_end || value >= signed_end) return std::nullopt;
            const auto whole = static_cast<std::int64_t>(value);
            if (static_cast<double>(whole) != value) return std::nullopt;
            return raw_of(whole);
        }
        if (value < 0 || value >= unsigned_end) return std::nullopt;
        const auto whole = static_cast<std::uint64_t>(value);
        if (static_cast<double>(whole) != value) return std::nullopt;
        return whole;
    }
    if (to == NumberKind::Floating) {
        return from == NumberKind::Signed ? raw_of(static_cast<double>(signed_of(raw)))
                                          : raw_of(static_cast<double>(raw));
    }
    if (from == NumberKind::Signed) {  // to unsigned
        if (signed_of(raw) < 0) return std::nullopt;
        return raw;
    }
    // Unsigned to signed.
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return raw;
}

constexpr bool less(NumberKind kind, std::uint64_t a, std::uint64_t b) {
    switch (kind) {
        case NumberKind::Unsigned: return a < b;
        case NumberKind::Signed: return signed_of(a) < signed_of(b);
        case NumberKind::Floating: return floating_of(a) < floating_of(b);
        default: return false;
    }
}
}  // namespace number_detail

// `asked` as a range of the numbers `within` holds, when it is one of them:
// both limits of that kind, low not above high, inside `within`.
constexpr std::optional<NumberBounds> fit_range(NumberBounds asked, NumberBounds within) {
    using number_detail::convert;
    using number_detail::less;
    const auto low = convert(asked.kind, asked.low, within.kind);
    const auto high = convert(asked.kind, asked.high, within.kind);
    if (!low || !high || less(within.kind, *high, *low)) return std::nullopt;
    const bool not_a_number = within.kind == NumberKind::Floating &&
                              (floating_of(*low) != floating_of(*low) || floating_of(*high) != floating_of(*high));
    if (not_a_number) return std::nullopt;
    if (less(within.kind, *low, within.low) || less(within.kind, within.high, *high)) return std::nullopt;
    return NumberBounds{within.kind, *low, *high};
}

// Why a word is not a value of its type. The words that say so are the
// message table's (messages.hpp): a refusal is data.
// A program's own value type may say why in its own words (Own).
//   NotWhole: a signed number (or an unsigned one whose range starts above 0) not written as one
//   NotFinite: a floating number not written as a finite decimal
//   OutOfRange: a number written right but outside the limits
//   NotFlagWord: a flag's environment variable holds none of the words a
//   flag reads there (argot/parse/check.cpp)
//   EmptyPiece: a variable's value for a delimited list holds an empty piece
enum class Reason : std::uint8_t {
    NotUtf8,
    Negative,
    NotDecimal,
    NotBool,
    NotChoice,
    Own,
    NotWhole,
    NotFinite,
    OutOfRange,
    NotFlagWord,
    EmptyPiece
};

struct ValueProblem {
    ErrorKind kind;
    Reason reason;
    std::uint64_t max = 0;                         // NotDecimal: the largest number accepted
    NumberBounds bounds{};                         // NotWhole, OutOfRange: the limits
    std::string_view number{};                     // OutOfRange: the word, a number as written
    std::span<const std::string_view> accepted{};  // NotChoice: the words accepted
    std::optional<std::string_view> similar{};     // NotChoice: an accepted word close to the one given
    std::string_view own_words{};                  // Own: static text, "expected an even number"
    char delimiter = '\0';                         // EmptyPiece: the byte between pieces
    // NotWhole, OutOfRange: how the limits are written. Set by the floating
    // parser alone, so that only a program that declares a floating number
    // links the library's float formatting; none: number_text.
    std::string (*limit_text)(NumberKind, std::uint64_t) = nullptr;
};

using ParsedValue = std::variant<Value, ValueProblem>;

// What a completion offers for a value: nothing in particular, file names,
// or the type's own words.
enum class ValueCompletion : std::uint8_t { AnyWord, Path, Words };

// What a value is, where a completion should offer more than its type says
// (Arg::completes): file names, folder names only, the commands a shell
// can run, or nothing at all, not even file names (a free text). ByType
// leaves it to the type.
enum class Complete : std::uint8_t { ByType, Files, Directories, Executables, Nothing };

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
    // A number's kind and limits, which its parser keeps to; None for others.
    NumberBounds bounds{};

    // Out of line, as parse_value: their result, a variant of variants, is
    // costly to compile in every file that includes this one.
    ParsedValue parse(std::string_view word) const;

    // Words kept as given, refused when they are not UTF-8.
    static const ValueType Text;
    // Decimal digits only: no sign, no base prefix, no blanks, no fraction.
    static const ValueType U64;
    static const ValueType U32;
    // An optional '-' then decimal digits, within the limits (the widest: I64).
    static const ValueType I64;
    // A finite decimal: an optional '-', digits with an optional '.' (".5"
    // and "5." too), an optional exponent ("1e3", "2.5E-3"). No '+', no
    // "nan" or "inf", no hex, no blanks. Read without the C locale. (With
    // libc++ 14, which lacks the library's reader, a number below the
    // smallest normal double reads as 0.)
    static const ValueType F64;
    static constexpr ValueType unsigned_in(std::uint64_t low, std::uint64_t high);
    static constexpr ValueType signed_in(std::int64_t low, std::int64_t high);
    static constexpr ValueType floating_in(double low, double high);
    // The type of every value of the C++ number type T, with its exact
    // limits: std::int16_t takes -32768 to 32767, float its finite range.
    // Signed numbers make a std::int64_t, floating ones a double, unsigned
    // ones a std::uint64_t (std::uint32_t for U32).
    template <class T>
    static constexpr ValueType number();
    // The same numbers limited to `range` (Arg::in_range); a range the
    // numbers cannot take gives a type that the tree's checks refuse. Other
    // types keep the range as asked, for the record layer to fit to its
    // member (and the checks to refuse on a hand-written tree).
    constexpr ValueType limited_to(NumberBounds range) const;
    constexpr NumberKind number_kind() const { return bounds.kind; }
    // A word that begins with '-' may be a value of it.
    constexpr bool takes_negative() const {
        return bounds.kind == NumberKind::Signed || bounds.kind == NumberKind::Floating;
    }
    // Bytes kept as given: a path need not be text.
    static const ValueType Path;
    // "true" or "false"; flags record theirs without reading a word.
    static const ValueType Bool;
    // One of a fixed set of words, kept as the text of the word. The words
    // must outlive every tree that uses them: declare them constexpr.
    static constexpr ValueType choice(std::span<const std::string_view> words);

    constexpr bool operator==(const ValueType& other) const {
        return parser == other.parser && holds == other.holds && completion == other.completion &&
               words.data() == other.words.data() && words.size() == other.words.size() && check == other.check &&
               bounds == other.bounds;
    }
};

ParsedValue parse_text(const ValueType&, std::string_view word);
ParsedValue parse_u64(const ValueType&, std::string_view word);
ParsedValue parse_u32(const ValueType&, std::string_view word);
ParsedValue parse_unsigned_in(const ValueType& self, std::string_view word);
ParsedValue parse_signed_in(const ValueType& self, std::string_view word);
ParsedValue parse_floating_in(const ValueType& self, std::string_view word);
ParsedValue parse_path(const ValueType&, std::string_view word);
ParsedValue parse_bool(const ValueType&, std::string_view word);
ParsedValue parse_choice(const ValueType& self, std::string_view word);
std::optional<ValueProblem> check_text(const ValueType&, std::string_view word);
std::optional<ValueProblem> check_path(const ValueType&, std::string_view word);
std::optional<ValueProblem> check_choice(const ValueType& self, std::string_view word);

inline constexpr ValueType ValueType::Text{.parser = &parse_text, .check = &check_text};
inline constexpr ValueType ValueType::U64{
    .parser = &parse_u64,
    .holds = value_alternative<std::uint64_t>,
    .bounds = {NumberKind::Unsigned, 0, std::numeric_limits<std::uint64_t>::max()}};
inline constexpr ValueType ValueType::U32{
    .parser = &parse_u32,
    .holds = value_alternative<std::uint32_t>,
    .bounds = {NumberKind::Unsigned, 0, std::numeric_limits<std::uint32_t>::max()}};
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

constexpr ValueType ValueType::unsigned_in(std::uint64_t low, std::uint64_t high) {
    return ValueType{.parser = &parse_unsigned_in,
                     .holds = value_alternative<std::uint64_t>,
                     .bounds = {NumberKind::Unsigned, low, high}};
}
constexpr ValueType ValueType::signed_in(std::int64_t low, std::int64_t high) {
    return ValueType{.parser = &parse_signed_in,
                     .holds = value_alternative<std::int64_t>,
                     .bounds = {NumberKind::Signed, raw_of(low), raw_of(high)}};
}
constexpr ValueType ValueType::floating_in(double low, double high) {
    return ValueType{.parser = &parse_floating_in,
                     .holds = value_alternative<double>,
                     .bounds = {NumberKind::Floating, raw_of(low), raw_of(high)}};
}

template <class T>
constexpr ValueType ValueType::number() {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number type");
    using limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) <= sizeof(double), "no wider than a double");
        return floating_in(static_cast<double>(limits::lowest()), static_cast<double>(limits::max()));
    } else if constexpr (std::is_signed_v<T>) {
        return signed_in(limits::min(), limits::max());
    } else {
        return unsigned_in(0, limits::max());
    }
}

inline constexpr ValueType ValueType::I64 = ValueType::number<std::int64_t>();
inline constexpr ValueType ValueType::F64 = ValueType::number<double>();

constexpr ValueType ValueType::limited_to(NumberBounds range) const {
    ValueType out = *this;
    if (bounds.kind == NumberKind::None || bounds.kind == NumberKind::Unfit) {
        out.bounds = range;
        return out;
    }
    const auto fitted = fit_range(range, bounds);
    if (!fitted) {
        out.bounds.kind = NumberKind::Unfit;
        return out;
    }
    out.bounds = *fitted;
    // The exact parsers of U64 and U32 know only their own limits.
    if (bounds.kind == NumberKind::Unsigned) out.parser = &parse_unsigned_in;
    return out;
}

// The numbers as they are read: strict forms, nothing around them.
constexpr std::optional<std::uint64_t> read_unsigned(std::string_view word) {
    if (word.empty()) return std::nullopt;
    std::uint64_t value = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    for (const char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}
// Whether the word is '-' or nothing, then decimal digits: a whole number,
// whether or not a std::int64_t holds it.
constexpr bool is_whole_number(std::string_view word) {
    if (word.starts_with('-')) word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}
constexpr std::optional<std::int64_t> read_signed(std::string_view word) {
    if (!is_whole_number(word)) return std::nullopt;
    const bool negative = word.starts_with('-');
    const auto magnitude = read_unsigned(negative ? word.substr(1) : word);
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!magnitude || *magnitude > limit + (negative ? 1 : 0)) return std::nullopt;
    // 0 - magnitude in unsigned arithmetic is the two's complement: no overflow.
    return negative ? signed_of(0 - *magnitude) : static_cast<std::int64_t>(*magnitude);
}
// Whether the word has the form of a finite decimal (ValueType::F64).
constexpr bool is_decimal_form(std::string_view word) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
        return i - start;
    };
    if (i < word.size() && word[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == word.size();
}

// A decimal's value while compiling, to within a few units in the last
// place (the parser rounds exactly when the program runs).
constexpr double rough_decimal(std::string_view word) {
    const bool negative = word.starts_with('-');
    if (negative) word.remove_prefix(1);
    double mantissa = 0;
    long power = 0;
    bool fraction = false;
    std::size_t i = 0;
    for (; i < word.size() && word[i] != 'e' && word[i] != 'E'; ++i) {
        if (word[i] == '.') {
            fraction = true;
            continue;
        }
        if (mantissa < 1e300) {
            mantissa = mantissa * 10 + (word[i] - '0');
            if (fraction) --power;
        } else if (!fraction) {
            ++power;
        }
    }
    long exponent = 0;
    bool exponent_negative = false;
    if (i < word.size()) {
        ++i;
        exponent_negative = i < word.size() && word[i] == '-';
        if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
        for (; i < word.size(); ++i) exponent = exponent > 100000 ? exponent : exponent * 10 + (word[i] - '0');
    }
    power += exponent_negative ? -exponent : exponent;
    for (; power > 0 && mantissa < std::numeric_limits<double>::infinity(); --power) mantissa *= 10;
    for (; power < 0 && mantissa > 0; ++power) mantissa /= 10;
    return negative ? -mantissa : mantissa;
}

// Whether a declared word (a default) is a value of a number type, as far
// as compiling can tell: whole numbers exactly, decimals by their form and
// by their rough value, with the benefit of the doubt at a limit.
constexpr bool may_be_number_of(const ValueType& type, std::string_view word) {
    const NumberBounds& b = type.bounds;
    switch (b.kind) {
        case NumberKind::Unsigned: {
            const auto value = read_unsigned(word);
            return value && *value >= b.low && *value <= b.high;
        }
        case NumberKind::Signed: {
            const auto value = read_signed(word);
            return value && *value >= signed_of(b.low) && *value <= signed_of(b.high);
        }
        case NumberKind::Floating: {
            if (!is_decimal_form(word)) return false;
            const double value = rough_decimal(word);
            const double low = floating_of(b.low);
            const double high = floating_of(b.high);
            const auto slack = [](double limit) { return (limit < 0 ? -limit : limit) * 1e-12; };
            return value >= low - slack(low) && value <= high + slack(high);
        }
        default: return true;
    }
}

// A finite decimal's double, rounded as the standard library rounds, or
// why there is none: not of the form, or beyond a double's finite range.
// A number too small for a double reads as zero.
enum class DecimalRead : std::uint8_t { Read, NotDecimal, TooLarge };
struct ReadDecimal {
    DecimalRead status;
    double value = 0;
};
ReadDecimal read_decimal(std::string_view word);
// The shortest word that reads back as the same value, in the form F64 takes.
std::string decimal_word(double value);
std::string decimal_word(float value);
// A whole number's word ("42", "-5"), written out of line: std::to_string,
// inlined in each template that writes one, would make a program's build the
// slower.
std::string whole_word(std::uint64_t value);
std::string whole_word(std::int64_t value);
template <class N>
requires(std::is_integral_v<N> && !std::is_same_v<N, bool>) std::string whole_word(N value) {
    if constexpr (std::is_signed_v<N>) {
        return whole_word(static_cast<std::int64_t>(value));
    } else {
        return whole_word(static_cast<std::uint64_t>(value));
    }
}
// A limit of a number as messages write it.
// A whole number's limit as written; a floating one's only through
// limit_text_with_floats, which brings in the float formatting.
std::string number_text(NumberKind kind, std::uint64_t raw);
std::string limit_text_with_floats(NumberKind kind, std::uint64_t raw);

// Whether T is what the value parser of `type` makes.
template <class T>
constexpr bool holds_values_of(const ValueType& type) {
    return type.holds == value_alternative<T>;
}

ParsedValue parse_value(const ValueType& type, std::string_view word);

}  // namespace argot
