// Path members: std::filesystem::path and std::optional of it. The engine
// keeps a path as the word it was given (PathWord); the member is made here,
// so only the files that describe, extract or render paths pay for
// <filesystem>.
#pragma once

#include <filesystem>
#include <string>

#include "argot/text/path.hpp"
#include "argot/records/description.hpp"
#include "argot/text/text.hpp"

namespace argot::records {

template <>
struct ValueTraits<std::filesystem::path> {
    using stored = PathWord;
    static constexpr ValueType type = ValueType::Path;
    static std::filesystem::path from_stored(PathWord&& word) { return path_from_utf8(word.bytes); }
    static std::string word(const std::filesystem::path& path) { return utf8_of(path); }
    static void append_debug(std::string& out, const std::filesystem::path& path) {
        append_quoted_debug(out, utf8_of(path));
    }
};

}  // namespace argot::records
