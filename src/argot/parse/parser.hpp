// Matching an argument vector against a command tree.
//
//     std::vector<std::string_view> words{"tool", "send", "bob", "--timeout=5"};
//     argot::Result<argot::Match> result = argot::parse<tool>(words);
//     if (!result) return show(result.error());  // help and version arrive here too
//
// parse<tool> checks the tree while compiling and indexes it (index.hpp);
// parse(tool, words) reads a tree as it is, for one made at run time or
// already indexed.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/result.hpp"

namespace argot {

// The first word is the program's name and is not matched. Help and version
// requests come back as errors whose message is the text to show.
Result<Match> parse(const Command& root, std::span<const std::string_view> argv);
template <const Command& root>
Result<Match> parse(std::span<const std::string_view> argv) {
    return parse(indexed<root>, argv);
}
// The same into `match`, a fresh match of the root, which then refers to the
// words for the values given as text until they are taken: for a consumer
// that takes them before the words are gone, such as the record layer, which
// thus copies each text once.
std::optional<ParseError> match_words(std::span<const std::string_view> argv, Match& match);

// An error found after matching, by whoever reads the match, rendered against
// the tree: kind and message stay, the display gains the root's usage.
ParseError with_usage(const Command& root, ParseError error);

}  // namespace argot
