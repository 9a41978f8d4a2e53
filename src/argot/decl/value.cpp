#include "argot/decl/value.hpp"

#include <limits>
#include <string>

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

}  // namespace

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
