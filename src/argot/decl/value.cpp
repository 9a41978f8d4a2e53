/*
 * Turns a command-line word into a typed value, or into a refusal that is plain data for others to
 * word. parse_value and ValueType::parse both go through the type's parser pointer, which receives
 * the type itself, so one function serves many limits or word lists. The check functions decide
 * without building a value, and the text and choice parsers call them first. No state is kept
 * between calls, but a refusal can hold views of the word and of the type's word list, so both
 * must outlive it.
 */
#include "argot/decl/value.hpp"

#include <algorithm>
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
    // Tested before the digits, since the loop would stop at '-' and give the less exact
    // NotDecimal. "-0" does end there.
    if (is_negative_integer(word)) return rejected(Reason::Negative);
    const auto unaccepted = [] { return ValueProblem{ErrorKind::ValueValidation, Reason::NotDecimal, max}; };
    // The loop would not run for an empty word, and the result would be 0.
    if (word.empty()) return unaccepted();
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return unaccepted();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value never wraps. For 32 bits, after 429496729 a 5 passes,
        // as (4294967295 - 5) / 10 is 429496729; a 6 gives 429496728 and is refused.
        if (value > (max - digit) / 10) return unaccepted();
        value = value * 10 + digit;
    }
    return Value{static_cast<Unsigned>(value)};
}

// The number in the problem is a view of the word, not a copy.
ValueProblem out_of_range(const ValueType& self, std::string_view word) {
    return ValueProblem{
        .kind = ErrorKind::ValueValidation, .reason = Reason::OutOfRange, .bounds = self.bounds, .number = word};
}

ValueProblem not_whole(const ValueType& self) {
    return ValueProblem{.kind = ErrorKind::ValueValidation, .reason = Reason::NotWhole, .bounds = self.bounds};
}

}  // namespace

ParsedValue ValueType::parse(std::string_view word) const {
    return parser(*this, word);
}

ParsedValue parse_value(const ValueType& type, std::string_view word) {
    return type.parse(word);
}

std::string whole_word(std::uint64_t value) {
    return std::to_string(value);
}

std::string whole_word(std::int64_t value) {
    return std::to_string(value);
}

std::string number_text(NumberKind kind, std::uint64_t raw) {
    switch (kind) {
        case NumberKind::Unsigned: return std::to_string(raw);
        // The raw bits are two's complement: 18446744073709551611 is written "-5".
        case NumberKind::Signed: return std::to_string(signed_of(raw));
        default: return {};
    }
}

std::optional<ValueProblem> check_text(const ValueType&, std::string_view word) {
    if (!is_valid_utf8(word)) return ValueProblem{ErrorKind::InvalidUtf8, Reason::NotUtf8};
    return std::nullopt;
}

std::optional<ValueProblem> check_path(const ValueType&, std::string_view /*word*/) {
    return std::nullopt;
}

// Words match exactly, case included. An empty list refuses every word.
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
    // From 0, a malformed word and one too large get the same answer: for 0 to 100, "abc" and
    // "101" both name 100. For 1 to 100 they part below, as NotWhole and OutOfRange.
    if (low == 0 && (!value || *value > high)) {
        return ValueProblem{ErrorKind::ValueValidation, Reason::NotDecimal, high};
    }
    if (!value) {
        // read_unsigned fails alike on a bad form and on overflow, so the digits are looked at
        // again. The empty word needs its own test because the search finds nothing wrong in it.
        if (word.find_first_not_of("0123456789") == std::string_view::npos && !word.empty()) {
            return out_of_range(self, word);  // more digits than a std::uint64_t holds
        }
        return not_whole(self);
    }
    if (*value < low || *value > high) return out_of_range(self, word);
    // A limited U32 still promises a std::uint32_t in `holds`, so the value must be that
    // alternative. The cast loses nothing, as limited_to keeps the limits within those of U32.
    if (self.holds == value_alternative<std::uint32_t>) return Value{static_cast<std::uint32_t>(*value)};
    return Value{*value};
}

ParsedValue parse_signed_in(const ValueType& self, std::string_view word) {
    if (!is_whole_number(word)) return not_whole(self);
    const auto value = read_signed(word);
    // The form is already known to be good, so no value here means that a std::int64_t cannot hold
    // it. The limits must be compared as signed: as raw bits, -5 would lie above 10.
    if (!value || *value < signed_of(self.bounds.low) || *value > signed_of(self.bounds.high)) {
        return out_of_range(self, word);
    }
    return Value{*value};
}

ParsedValue parse_path(const ValueType&, std::string_view word) {
    return Value{PathWord{std::string(word)}};
}

ParsedValue parse_bool(const ValueType&, std::string_view word) {
    // Only these exact spellings count; "True" and "1" are refused.
    if (word == "true") return Value{true};
    if (word == "false") return Value{false};
    return rejected(Reason::NotBool);
}

ParsedValue parse_choice(const ValueType& self, std::string_view word) {
    if (auto problem = check_choice(self, word)) return *problem;
    return Value{std::string(word)};
}

}  // namespace argot
