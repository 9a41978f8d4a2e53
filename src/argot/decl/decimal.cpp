// Decimal numbers with a fraction: read, written, and refused with their
// limits. A file of its own, kept out of the engine's one-file build, so
// that only a program that declares a floating number links it, and with it
// the library's float reading and writing.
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

namespace argot {
namespace {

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

std::string limit_text_with_floats(NumberKind kind, std::uint64_t raw) {
    if (kind == NumberKind::Floating) return decimal_word(floating_of(raw));
    return number_text(kind, raw);
}

ParsedValue parse_floating_in(const ValueType& self, std::string_view word) {
    const ReadDecimal read = read_decimal(word);
    if (read.status == DecimalRead::NotDecimal)
        return ValueProblem{.kind = ErrorKind::ValueValidation, .reason = Reason::NotFinite};
    if (read.status == DecimalRead::TooLarge || read.value < floating_of(self.bounds.low) ||
        read.value > floating_of(self.bounds.high)) {
        return ValueProblem{.kind = ErrorKind::ValueValidation,
                            .reason = Reason::OutOfRange,
                            .bounds = self.bounds,
                            .number = word,
                            .limit_text = &limit_text_with_floats};
    }
    return Value{read.value};
}

}  // namespace argot
