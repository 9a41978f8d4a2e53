/*
 * Tells whether a code point needs an escape and how many cells it takes, testing printable ASCII
 * first and otherwise searching range tables split by plane.
 */
#include "argot/text/unicode.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "argot/text/unicode_tables.hpp"

namespace argot {
namespace {

constexpr char32_t max_code_point = 0x10FFFF;

bool in(const CodePointSet& set, char32_t code) {
    if (code > max_code_point) return false;
    const std::size_t plane = code >> 16;
    const auto first = set.ranges.begin() + set.starts[plane];
    const auto last = set.ranges.begin() + set.starts[plane + 1];
    const auto low = static_cast<std::uint16_t>(code & 0xFFFF);
    // Finds the first range that starts past the code, which leaves the one before it as the only
    // candidate; this needs each plane's ranges sorted and not overlapping.
    const auto after =
        std::upper_bound(first, last, low, [](std::uint16_t c, const PlaneRange& range) { return c < range.first; });
    return after != first && low <= std::prev(after)->last;
}

bool is_printable_ascii(char32_t code) {
    return code >= 0x20 && code < 0x7F;
}

}  // namespace

bool needs_escape(char32_t code) {
    if (is_printable_ascii(code)) return false;
    // Must come before the lookup, which answers false past U+10FFFF and would let such a value go
    // unescaped.
    if (code > max_code_point) return true;
    return in(unicode_tables::escaped, code);
}

int code_point_width(char32_t code) {
    if (is_printable_ascii(code)) return 1;
    if (in(unicode_tables::zero_width, code)) return 0;
    return in(unicode_tables::double_width, code) ? 2 : 1;
}

std::string_view unicode_version() {
    return unicode_tables::version;
}

}  // namespace argot
