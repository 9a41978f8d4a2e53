// The range tables that the Unicode Character Database gives (generated into
// unicode_tables.cpp): sorted, disjoint and merged, for a binary search.
//
//     // Read through argot/unicode.hpp (needs_escape, code_point_width), not directly.
#pragma once

#include <span>
#include <string_view>

namespace argot {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

namespace unicode_tables {

extern const std::string_view version;
extern const std::span<const CodePointRange> escaped;
extern const std::span<const CodePointRange> zero_width;
extern const std::span<const CodePointRange> double_width;

}  // namespace unicode_tables
}  // namespace argot
