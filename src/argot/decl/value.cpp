#include "argot/decl/value.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <version>

#if !defined(__cpp_lib_to_chars)
#include <locale>
#include <sstream>
#endif

#include "argot/text/suggest.hpp"
#include "argot/text/text.hpp"

namespace argot {
namespace {

ValueProblem rejected(Reason reason) {
    return {ErrorKind::ValueValidation, reason};
}

// "-5": no unsigned type takes it, whatever its size. ("-0" is no negative
// number, only not written as one is expected.)
bool is_negative_integer(std::string_view word) {
    if (word.size() < 2 || word.front() != '-') return false;
    const std::string_view digits = word.substr(1);
    return digits.find_first_not_of("0123456789") == std::string_view::npos &&
           digits.find_first_not_of('0') != std::string_view::npos;
}

// Decimal digits only, within the type's bounds: no sign, no base prefix,
// no blanks, no fraction.
template <class Unsigned>
ParsedValue parse_unsigned(std::string_view word) {
    constexpr std::uint64_t max = std::numeric_limits<Unsigned>::max();
    if (is_negative_integer(word)) return rejected(Reason::Negative);
    const auto unaccepted = [] { return ValueProblem{ErrorKind::ValueValidation, Reason::NotDecimal, max}; };
    if (word.empty()) return unaccepted();
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return unaccepted();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) return unaccepted();
        value = value * 10 + digit;
    }
    return Value{static_cast<Unsigned>(value)};
}

ValueProblem out_of_range(const ValueType& self, std::string_view word) {
    return ValueProblem{
        .kind = ErrorKind::ValueValidation, .reason = Reason::OutOfRange, .bounds = self.bounds, .number = word};
}

ValueProblem not_whole(const ValueType& self) {
    return ValueProblem{.kind = ErrorKind::ValueValidation, .reason = Reason::NotWhole, .bounds = self.bounds};
}

// The C locale's decimal point and digit grouping must not change a word's
// meaning, so the fallback stream reads with the classic locale.
double library_decimal(std::string_view word, bool& out_of_range) {
    out_of_range = false;
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    out_of_range = error == std::errc::result_out_of_range;
    static_cast<void>(end);
    return value;
#else
    std::istringstream in{std::string(word)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail()) out_of_range = true;
    return value;
#endif
}

// The power of ten of the first significant digit of a word of decimal
// form, its exponent held within +-100000 however long it is; nullopt when
// every digit is zero.
std::optional<long> decimal_magnitude(std::string_view word) {
    if (word.starts_with('-')) word.remove_prefix(1);
    const std::size_t e = std::min(word.find_first_of("eE"), word.size());
    const std::string_view mantissa = word.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point < mantissa.size() ? mantissa.substr(point + 1) : std::string_view();
    long magnitude = 0;
    if (const std::size_t k = whole.find_first_not_of('0'); k != std::string_view::npos) {
        magnitude = static_cast<long>(whole.size() - k) - 1;
    } else if (const std::size_t j = fraction.find_first_not_of('0'); j != std::string_view::npos) {
        magnitude = -static_cast<long>(j) - 1;
    } else {
        return std::nullopt;
    }
    std::string_view exponent = e < word.size() ? word.substr(e + 1) : std::string_view();
    const bool negative = exponent.starts_with('-');
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
    long power = 0;
    for (const char c : exponent) power = std::min(power * 10 + (c - '0'), 100000L);
    return magnitude + (negative ? -power : power);
}

}  // namespace

ReadDecimal read_decimal(std::string_view word) {
    if (!is_decimal_form(word)) return {DecimalRead::NotDecimal};
    const bool negative = word.starts_with('-');
    const double zero = negative ? -0.0 : 0.0;
    const auto magnitude = decimal_magnitude(word);
    if (!magnitude || *magnitude < -400) return {DecimalRead::Read, zero};
    if (*magnitude > 400) return {DecimalRead::TooLarge};
    bool out_of_range = false;
    const double value = library_decimal(word, out_of_range);
    if (out_of_range || !std::isfinite(value)) {
        // Past the largest double, or closer to zero than the smallest.
        if (*magnitude > 0) return {DecimalRead::TooLarge};
        return {DecimalRead::Read, zero};
    }
    return {DecimalRead::Read, value};
}

namespace {

// The fewest significant digits that read back as the same number of its
// type, as the library writes them: "0.1", "1000", "1e+20". Not through a
// stream, which would bring the whole of the library's locales into every
// program that links the engine.
template <class Number>
std::string shortest_word(Number value) {
    if (!std::isfinite(value)) return {};
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc{}) return {};
    return std::string(buffer.data(), end);
}

}  // namespace

std::string decimal_word(double value) {
    return shortest_word(value);
}

std::string decimal_word(float value) {
    // The shortest word of the largest floats reads as a number just above
    // them, which a float member refuses; the double's word reads exactly.
    std::string word = shortest_word(value);
    const ReadDecimal back = read_decimal(word);
    if (back.status != DecimalRead::Read || std::fabs(back.value) > std::numeric_limits<float>::max()) {
        return shortest_word(static_cast<double>(value));
    }
    return word;
}

std::string number_text(NumberKind kind, std::uint64_t raw) {
    switch (kind) {
        case NumberKind::Unsigned: return std::to_string(raw);
        case NumberKind::Signed: return std::to_string(signed_of(raw));
        default: return {};
    }
}

std::string limit_text_with_floats(NumberKind kind, std::uint64_t raw) {
    if (kind == NumberKind::Floating) return decimal_word(floating_of(raw));
    return number_text(kind, raw);
}

std::optional<ValueProblem> check_text(const ValueType&, std::string_view word) {
    if (!is_valid_utf8(word)) return ValueProblem{ErrorKind::InvalidUtf8, Reason::NotUtf8};
    return std::nullopt;
}

std::optional<ValueProblem> check_path(const ValueType&, std::string_view /*word*/) {
    return std::nullopt;
}

std::optional<ValueProblem> check_choice(const ValueType& self, std::string_view word) {
    for (std::string_view accepted : self.words) {
        if (word == accepted) return std::nullopt;
    }
    ValueProblem problem = rejected(Reason::NotChoice);
    problem.accepted = self.words;
    problem.similar = closest_match(word, self.words);
    return problem;
}

ParsedValue parse_text(const ValueType& self, std::string_view word) {
    if (auto problem = check_text(self, word)) return *problem;
    return Value{std::string(word)};
}

ParsedValue parse_u64(const ValueType&, std::string_view word) {
    return parse_unsigned<std::uint64_t>(word);
}

ParsedValue parse_u32(const ValueType&, std::string_view word) {
    return parse_unsigned<std::uint32_t>(word);
}

// Unsigned as U64 says, within the type's limits. A range from 0 is
// refused as U64 and U32 refuse theirs, naming the largest number.
ParsedValue parse_unsigned_in(const ValueType& self, std::string_view word) {
    const std::uint64_t low = self.bounds.low;
    const std::uint64_t high = self.bounds.high;
    if (is_negative_integer(word)) return rejected(Reason::Negative);
    const auto value = read_unsigned(word);
    if (low == 0 && (!value || *value > high)) {
        return ValueProblem{ErrorKind::ValueValidation, Reason::NotDecimal, high};
    }
    if (!value) {
        if (word.find_first_not_of("0123456789") == std::string_view::npos && !word.empty()) {
            return out_of_range(self, word);  // more digits than a std::uint64_t holds
        }
        return not_whole(self);
    }
    if (*value < low || *value > high) return out_of_range(self, word);
    if (self.holds == value_alternative<std::uint32_t>) return Value{static_cast<std::uint32_t>(*value)};
    return Value{*value};
}

ParsedValue parse_signed_in(const ValueType& self, std::string_view word) {
    if (!is_whole_number(word)) return not_whole(self);
    const auto value = read_signed(word);
    if (!value || *value < signed_of(self.bounds.low) || *value > signed_of(self.bounds.high)) {
        return out_of_range(self, word);
    }
    return Value{*value};
}

ParsedValue parse_floating_in(const ValueType& self, std::string_view word) {
    const ReadDecimal read = read_decimal(word);
    if (read.status == DecimalRead::NotDecimal) return rejected(Reason::NotFinite);
    if (read.status == DecimalRead::TooLarge || read.value < floating_of(self.bounds.low) ||
        read.value > floating_of(self.bounds.high)) {
        ValueProblem problem = out_of_range(self, word);
        problem.limit_text = &limit_text_with_floats;
        return problem;
    }
    return Value{read.value};
}

ParsedValue parse_path(const ValueType&, std::string_view word) {
    return Value{PathWord{std::string(word)}};
}

ParsedValue parse_bool(const ValueType&, std::string_view word) {
    if (word == "true") return Value{true};
    if (word == "false") return Value{false};
    return rejected(Reason::NotBool);
}

ParsedValue parse_choice(const ValueType& self, std::string_view word) {
    if (auto problem = check_choice(self, word)) return *problem;
    return Value{std::string(word)};
}

}  // namespace argot
