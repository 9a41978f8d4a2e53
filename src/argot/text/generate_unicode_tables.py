#!/usr/bin/env python3
"""Writes src/argot/text/unicode_tables.cpp from the Unicode Character Database.

Reads the files that Debian's unicode-data package installs:
  UnicodeData.txt            general categories
  DerivedCoreProperties.txt  Grapheme_Extend
  EastAsianWidth.txt         wide and fullwidth characters

Usage:
  generate_unicode_tables.py [--ucd DIR] --out FILE
  generate_unicode_tables.py [--ucd DIR] --out FILE --check COMMITTED
With --check, exits 1 when FILE (freshly generated) differs from COMMITTED,
and 77 (skipped) when the database is missing or of another version than
the one COMMITTED was made from.
"""

import argparse
import difflib
import os
import re
import sys

SKIP = 77
MAX_CODE_POINT = 0x10FFFF

# Shown as escapes: invisible, or able to move the cursor, change the
# terminal's state, reorder text or attach to a neighbour.
ESCAPED_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Cn", "Zl", "Zp", "Zs"}
ASCII_BLANK = 0x20
# Take no cell of their own.
ZERO_WIDTH_CATEGORIES = {"Cc", "Cf", "Mn", "Me", "Zl", "Zp"}
WIDE_EAST_ASIAN = {"W", "F"}


def version_of(path):
    with open(path, encoding="utf-8") as f:
        match = re.match(r"#\s*\S+-(\d+\.\d+\.\d+)\.txt", f.readline())
    if not match:
        raise ValueError(f"{path}: no version in its first line")
    return match.group(1)


def property_lines(path):
    """(first, last, value) for each data line of a `range; value` file."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            fields = [field.strip() for field in data.split(";")]
            first, _, last = fields[0].partition("..")
            yield int(first, 16), int(last or first, 16), fields[1]


def general_categories(path):
    """The category of every code point; unlisted ones are unassigned (Cn)."""
    categories = ["Cn"] * (MAX_CODE_POINT + 1)
    range_start = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            code, name, category = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                range_start = code
                continue
            first = range_start if name.endswith(", Last>") else code
            range_start = None
            for c in range(first, code + 1):
                categories[c] = category
    return categories


def ranges_of(members):
    """Sorted, merged (first, last) ranges of a set of code points."""
    ranges = []
    for code in sorted(members):
        if ranges and ranges[-1][1] == code - 1:
            ranges[-1][1] = code
        else:
            ranges.append([code, code])
    return ranges


PLANES = 17
PLANE_SIZE = 0x10000


def in_planes(ranges):
    """The ranges cut where they cross from one plane to the next."""
    cut = []
    for first, last in ranges:
        while first >> 16 != last >> 16:
            end = (first | (PLANE_SIZE - 1))
            cut.append([first, end])
            first = end + 1
        cut.append([first, last])
    return cut


def table(name, ranges, per_line=4):
    """A set's ranges plane by plane, each as the low 16 bits of its first
    and last, and where each plane's ranges start."""
    ranges = in_planes(ranges)
    lines = [f"constexpr PlaneRange {name}_ranges[] = {{"]
    cells = [f"{{0x{first & 0xFFFF:04X}, 0x{last & 0xFFFF:04X}}}," for first, last in ranges]
    for i in range(0, len(cells), per_line):
        lines.append("    " + " ".join(cells[i : i + per_line]))
    lines.append("};")
    starts = [sum(1 for first, _ in ranges if first >> 16 < plane) for plane in range(PLANES + 1)]
    lines.append(f"constexpr std::array<std::uint16_t, code_point_planes + 1> {name}_starts{{")
    lines.append("    " + ", ".join(str(start) for start in starts) + ",")
    lines.append("};")
    return "\n".join(lines)


def generate(ucd):
    files = {
        "data": os.path.join(ucd, "UnicodeData.txt"),
        "derived": os.path.join(ucd, "DerivedCoreProperties.txt"),
        "width": os.path.join(ucd, "EastAsianWidth.txt"),
    }
    versions = {version_of(files["derived"]), version_of(files["width"])}
    if len(versions) != 1:
        raise ValueError(f"the database files disagree on the version: {sorted(versions)}")
    version = versions.pop()

    categories = general_categories(files["data"])
    grapheme_extend = set()
    for first, last, value in property_lines(files["derived"]):
        if value == "Grapheme_Extend":
            grapheme_extend.update(range(first, last + 1))
    wide = set()
    for first, last, value in property_lines(files["width"]):
        if value in WIDE_EAST_ASIAN:
            wide.update(range(first, last + 1))

    escaped = {c for c, cat in enumerate(categories) if cat in ESCAPED_CATEGORIES and c != ASCII_BLANK}
    escaped |= grapheme_extend
    zero_width = {c for c, cat in enumerate(categories) if cat in ZERO_WIDTH_CATEGORIES} | grapheme_extend
    # Unassigned code points are always shown escaped, so their width never
    # counts; a combining mark is zero wide even where East Asian width says W.
    double_width = {c for c in wide if categories[c] != "Cn"} - zero_width

    return f"""\
// Generated by src/argot/text/generate_unicode_tables.py from the Unicode Character
// Database {version} (UnicodeData.txt, DerivedCoreProperties.txt,
// EastAsianWidth.txt). Do not edit: run the script again.
// clang-format off
#include "argot/text/unicode_tables.hpp"

#include <array>
#include <cstdint>

namespace argot::unicode_tables {{
namespace {{

// Cc, Cf, Cs, Co, Cn, Zl, Zp, Zs other than U+0020, and Grapheme_Extend.
{table("escaped", ranges_of(escaped))}

// Cc, Cf, Mn, Me, Zl, Zp and Grapheme_Extend.
{table("zero_width", ranges_of(zero_width))}

// East Asian width W or F, assigned and not zero wide.
{table("double_width", ranges_of(double_width))}

}}  // namespace

const std::string_view version = "{version}";
const CodePointSet escaped{{escaped_ranges, escaped_starts}};
const CodePointSet zero_width{{zero_width_ranges, zero_width_starts}};
const CodePointSet double_width{{double_width_ranges, double_width_starts}};

}}  // namespace argot::unicode_tables
// clang-format on
"""


def committed_version(path):
    with open(path, encoding="utf-8") as f:
        match = re.search(r"Database (\d+\.\d+\.\d+)", f.read(400))
    return match.group(1) if match else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ucd", default="/usr/share/unicode", help="the database's folder")
    parser.add_argument("--out", required=True, help="the C++ source to write")
    parser.add_argument("--check", metavar="COMMITTED", help="compare the output with this file")
    args = parser.parse_args()

    if not os.path.exists(os.path.join(args.ucd, "UnicodeData.txt")):
        print(f"skipped: no Unicode Character Database in {args.ucd} (apt-get install unicode-data)")
        return SKIP if args.check else 1
    source = generate(args.ucd)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(source)
    if not args.check:
        return 0

    with open(args.check, encoding="utf-8") as f:
        committed = f.read()
    if committed == source:
        print(f"{args.check} is what the database gives")
        return 0
    wanted = committed_version(args.check)
    installed = version_of(os.path.join(args.ucd, "DerivedCoreProperties.txt"))
    if wanted != installed:
        print(f"skipped: the tables are from Unicode {wanted}, the installed database is {installed}")
        return SKIP
    sys.stdout.writelines(
        difflib.unified_diff(committed.splitlines(True), source.splitlines(True), args.check, args.out, n=1)
    )
    print(f"{args.check} differs from what the database gives: run {sys.argv[0]} --out {args.check}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
