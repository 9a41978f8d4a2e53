// "Did you mean" for mistyped names. A suggestion is only ever advice: the
// parser never accepts an abbreviation or a near miss.
//
//     constexpr std::string_view names[] = {"send", "ring", "list"};
//     argot::closest_match("sned", names);  // "send"
//     argot::closest_match("xyz", names);   // nullopt
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace argot {

// Jaro similarity of two byte strings, from 0 (nothing alike) to 1 (equal).
double jaro_similarity(std::string_view a, std::string_view b);

// The candidate most like the word, if any is alike enough.
std::optional<std::string_view> closest_match(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace argot
