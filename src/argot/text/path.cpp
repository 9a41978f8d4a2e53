/*
 * Converts between UTF-8 words and filesystem paths, with the branch picked at compile time by the
 * size of the path's character: one-byte characters are copied unchanged, two-byte ones go through
 * the UTF-16 conversions.
 */
#include "argot/text/path.hpp"

#include <type_traits>

#include "argot/text/utf16.hpp"

namespace argot {
namespace {

// Templates, so that only the branch of this system's path type is compiled.
template <class Char>
std::filesystem::path path_of(std::string_view word) {
    if constexpr (sizeof(Char) == 1) {
        return std::filesystem::path(std::string(word));
    } else {
        static_assert(sizeof(Char) == sizeof(char16_t), "wide paths are UTF-16");
        const std::u16string units = utf16_from_utf8(word);
        // The units are copied one by one because a wide path's character is a type distinct from
        // char16_t, even at the same size.
        return std::filesystem::path(std::basic_string<Char>(units.begin(), units.end()));
    }
}

template <class Native>
std::string utf8_of_native(const Native& native) {
    if constexpr (sizeof(typename Native::value_type) == 1) {
        return std::string(native.begin(), native.end());
    } else {
        return utf8_from_utf16(std::u16string(native.begin(), native.end()));
    }
}

}  // namespace

std::filesystem::path path_from_utf8(std::string_view word) {
    return path_of<std::filesystem::path::value_type>(word);
}

std::string utf8_of(const std::filesystem::path& path) {
    return utf8_of_native(path.native());
}

}  // namespace argot
