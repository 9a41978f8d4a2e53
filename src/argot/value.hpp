// Typed values and the value parsers that turn a command-line word into one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "argot/decl.hpp"
#include "argot/error.hpp"

namespace argot {

// A path's bytes as given, which need not be text. The engine keeps them as
// they are; a consumer makes its path type of them (std::filesystem costs
// every file that would include it).
struct PathWord {
    std::string bytes;
    bool operator==(const PathWord&) const = default;
};

using Value = std::variant<bool, std::uint64_t, std::uint32_t, std::string, PathWord>;

// Whether T is what the value parser of `type` makes.
template <class T>
constexpr bool holds_values_of(ValueType type) {
    switch (type) {
        case ValueType::Text: return std::is_same_v<T, std::string>;
        case ValueType::U64: return std::is_same_v<T, std::uint64_t>;
        case ValueType::U32: return std::is_same_v<T, std::uint32_t>;
        case ValueType::Path: return std::is_same_v<T, PathWord>;
        case ValueType::Bool: return std::is_same_v<T, bool>;
    }
    return false;
}

struct ValueProblem {
    ErrorKind kind;
    std::string reason;  // why the word is not a value of the type, for the message
};

using ParsedValue = std::variant<Value, ValueProblem>;

// Decimal digits only: no sign, no base prefix, no blanks, no fraction.
ParsedValue parse_value(ValueType type, std::string_view word);

}  // namespace argot
