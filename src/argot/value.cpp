#include "argot/value.hpp"

#include <limits>

#include "argot/text.hpp"

namespace argot {
namespace {

enum class NumberProblem { Empty, BadDigit, TooLarge };

std::variant<std::uint64_t, NumberProblem> parse_decimal(std::string_view word) {
    if (word.empty()) return NumberProblem::Empty;
    std::uint64_t value = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    for (char c : word) {
        if (c < '0' || c > '9') return NumberProblem::BadDigit;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) return NumberProblem::TooLarge;
        value = value * 10 + digit;
    }
    return value;
}

ValueProblem invalid(std::string reason) {
    return {ErrorKind::InvalidValue, std::move(reason)};
}

ValueProblem describe(NumberProblem problem) {
    switch (problem) {
        case NumberProblem::Empty: return invalid("cannot parse integer from empty string");
        case NumberProblem::BadDigit: return invalid("invalid digit found in string");
        case NumberProblem::TooLarge: break;
    }
    return invalid("number too large to fit in target type");
}

ParsedValue parse_u64(std::string_view word) {
    auto number = parse_decimal(word);
    if (auto* problem = std::get_if<NumberProblem>(&number)) return describe(*problem);
    return Value{std::get<std::uint64_t>(number)};
}

ParsedValue parse_u32(std::string_view word) {
    auto number = parse_decimal(word);
    const auto* problem = std::get_if<NumberProblem>(&number);
    if (problem != nullptr && *problem != NumberProblem::TooLarge) return describe(*problem);
    if (problem != nullptr || std::get<std::uint64_t>(number) > std::numeric_limits<std::uint32_t>::max()) {
        return invalid(quote_word(word) + " is not in 0..=4294967295");
    }
    return Value{static_cast<std::uint32_t>(std::get<std::uint64_t>(number))};
}

}  // namespace

ParsedValue parse_value(ValueType type, std::string_view word) {
    switch (type) {
        case ValueType::Text:
            if (!is_valid_utf8(word)) return ValueProblem{ErrorKind::InvalidUtf8, "invalid UTF-8"};
            return Value{std::string(word)};
        case ValueType::Path: return Value{PathWord{std::string(word)}};
        case ValueType::U64: return parse_u64(word);
        case ValueType::U32: return parse_u32(word);
        case ValueType::Bool:
            if (word == "true") return Value{true};
            if (word == "false") return Value{false};
            return invalid("expected 'true' or 'false'");
    }
    return invalid("unknown value type");
}

}  // namespace argot
