// The range tables that the Unicode Character Database gives (generated into
// unicode_tables.cpp): sorted, disjoint and merged, for a binary search.
//
//     // Read through argot/unicode.hpp (needs_escape, code_point_width), not directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace argot {

// A range of code points within one plane of 65,536: the low 16 bits of its
// first and last. Half the bytes of whole code points, which every program
// that shows a word carries.
struct PlaneRange {
    std::uint16_t first;
    std::uint16_t last;
};

inline constexpr std::size_t code_point_planes = 17;

// A set of code points as ranges, cut where they cross into the next plane,
// plane by plane: those of plane p are ranges[starts[p]] up to
// ranges[starts[p + 1]].
struct CodePointSet {
    std::span<const PlaneRange> ranges;
    std::array<std::uint16_t, code_point_planes + 1> starts;
};

namespace unicode_tables {

extern const std::string_view version;
extern const CodePointSet escaped;
extern const CodePointSet zero_width;
extern const CodePointSet double_width;

}  // namespace unicode_tables
}  // namespace argot
