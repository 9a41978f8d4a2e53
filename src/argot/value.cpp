#include "argot/value.hpp"

#include <limits>
#include <string>

#include "argot/text.hpp"

namespace argot {
namespace {

// A value its parser rejects: the reason says what would be accepted.
ValueProblem rejected(std::string reason) {
    return {ErrorKind::ValueValidation, std::move(reason)};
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
    if (is_negative_integer(word)) return rejected("negative numbers are not accepted");
    const auto unaccepted = [] { return rejected("expected a decimal number from 0 to " + std::to_string(max)); };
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

}  // namespace

ParsedValue parse_value(ValueType type, std::string_view word) {
    switch (type) {
        case ValueType::Text:
            if (!is_valid_utf8(word)) return ValueProblem{ErrorKind::InvalidUtf8, "invalid UTF-8"};
            return Value{std::string(word)};
        case ValueType::Path: return Value{PathWord{std::string(word)}};
        case ValueType::U64: return parse_unsigned<std::uint64_t>(word);
        case ValueType::U32: return parse_unsigned<std::uint32_t>(word);
        case ValueType::Bool:
            if (word == "true") return Value{true};
            if (word == "false") return Value{false};
            return rejected("expected 'true' or 'false'");
    }
    return rejected("unknown value type");
}

}  // namespace argot
