// A path value made from, and shown as, the word it was given as: UTF-8.
// On Unix a path is bytes and kept byte for byte; where paths are UTF-16
// (Windows) the word is converted, lone surrogates included (argot/utf16.hpp).
//
//     std::filesystem::path p = argot::path_from_utf8(word.bytes);
//     std::string shown = argot::utf8_of(p);
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace argot {

std::filesystem::path path_from_utf8(std::string_view word);
std::string utf8_of(const std::filesystem::path& path);

}  // namespace argot
