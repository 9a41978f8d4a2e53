#include "argot/text/unicode.hpp"

#include <algorithm>
#include <span>

#include "argot/text/unicode_tables.hpp"

namespace argot {
namespace {

bool in(std::span<const CodePointRange> table, char32_t code) {
    const auto after = std::upper_bound(table.begin(), table.end(), code,
                                        [](char32_t c, const CodePointRange& range) { return c < range.first; });
    return after != table.begin() && code <= std::prev(after)->last;
}

constexpr char32_t max_code_point = 0x10FFFF;

bool is_printable_ascii(char32_t code) {
    return code >= 0x20 && code < 0x7F;
}

}  // namespace

bool needs_escape(char32_t code) {
    if (is_printable_ascii(code)) return false;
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
