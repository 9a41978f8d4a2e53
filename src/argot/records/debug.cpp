/*
 * Appends whole numbers in decimal and field labels to the end of the caller's string, leaving
 * what it already holds.
 */
#include "argot/records/debug.hpp"

#include <charconv>

namespace argot::records {

namespace {
template <class N>
void append_number(std::string& out, N value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits and only its end pointer is read.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
}  // namespace

void append_whole(std::string& out, std::uint64_t value) {
    append_number(out, value);
}

void append_whole(std::string& out, std::int64_t value) {
    append_number(out, value);
}

// The caller appends the value right after; with `first` false, the id `size` gives `, size: `.
void append_field_name(std::string& out, bool first, std::string_view id) {
    if (!first) out += ", ";
    out += id;
    out += ": ";
}

}  // namespace argot::records
