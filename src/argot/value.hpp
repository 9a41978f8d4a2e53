// Typed values and the value parsers that turn a command-line word into one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "argot/decl.hpp"
#include "argot/error.hpp"

namespace argot {

using Value = std::variant<bool, std::uint64_t, std::uint32_t, std::string, std::filesystem::path>;

struct ValueProblem {
    ErrorKind kind;
    std::string reason;  // why the word is not a value of the type, for the message
};

using ParsedValue = std::variant<Value, ValueProblem>;

// Decimal digits only: no sign, no base prefix, no blanks, no fraction.
ParsedValue parse_value(ValueType type, std::string_view word);

}  // namespace argot
