// The single-line debug rendering of records and of the values in them:
// texts quoted and escaped, None / Some(...), lists in brackets.
#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/path.hpp"
#include "argot/text.hpp"
#include "cli/records.hpp"

namespace rook::cli {

void append_debug(std::string& out, const Cli& cli);
void append_debug(std::string& out, const Commands& command);
void append_debug(std::string& out, const LiveCommands& command);

inline void append_debug(std::string& out, std::string_view text) {
    argot::append_quoted_debug(out, text);
}
// Without this exact match a std::string would convert equally well to string_view and to path,
// and the call would be ambiguous. It must also stand before the optional and vector templates,
// which would not find it by argument-dependent lookup.
inline void append_debug(std::string& out, const std::string& text) {
    argot::append_quoted_debug(out, text);
}
inline void append_debug(std::string& out, const char* text) {
    argot::append_quoted_debug(out, text);
}
inline void append_debug(std::string& out, const std::filesystem::path& path) {
    argot::append_quoted_debug(out, argot::utf8_of(path));
}

// Matching bool exactly keeps pointers and integers from converting to true or false.
template <std::same_as<bool> B>
void append_debug(std::string& out, B value) {
    out += value ? "true" : "false";
}

// bool is itself an unsigned integral type, so it is excluded here to leave it to the overload
// above.
template <std::unsigned_integral N>
requires(!std::same_as<N, bool>) void append_debug(std::string& out, N value) {
    out += std::to_string(value);
}

// Keeps absent and empty apart: nullopt gives None, an empty text gives Some("").
template <class T>
void append_debug(std::string& out, const std::optional<T>& value) {
    if (!value) {
        out += "None";
        return;
    }
    out += "Some(";
    append_debug(out, *value);
    out += ')';
}

template <class T>
void append_debug(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += ", ";
        append_debug(out, items[i]);
    }
    out += ']';
}

// Works for any type with an overload above, nested ones included.
template <class T>
std::string debug(const T& value) {
    std::string out;
    append_debug(out, value);
    return out;
}

}  // namespace rook::cli
