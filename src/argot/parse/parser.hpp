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

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/decl/index.hpp"
#include "argot/parse/environment.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/result.hpp"

namespace argot {

// The first word is the program's name and is not matched. Help and version
// requests come back as errors whose message is the text to show.
// `environment` is where arguments declared with_env find their variables;
// by default no variable is set.
Result<Match> parse(const Command& root, std::span<const std::string_view> argv, const Environment& environment = {});
template <const Command& root>
Result<Match> parse(std::span<const std::string_view> argv, const Environment& environment = {}) {
    return parse(indexed<root>, argv, environment);
}
// The same into `match`, a fresh match of the root, which then refers to the
// words for the values given as text until they are taken: for a consumer
// that takes them before the words are gone, such as the record layer, which
// thus copies each text once. Values from the environment are the match's own.
std::optional<ParseError> match_words(std::span<const std::string_view> argv, Match& match,
                                      const Environment& environment = {});

// Where the words before a completion's cursor leave the parse (no
// variable is read: what the line holds is what is completed): the command
// the next word goes to, and what it would be there.
struct Reached {
    std::vector<const Command*> commands;  // the root first, down to that command
    const Arg* awaiting = nullptr;         // the option whose value the next word is
    bool options_ended = false;            // after "--", or inside a list that takes every later word
    bool positional_seen = false;          // so no subcommand can follow
    std::size_t positionals_filled = 0;    // the next positional's place among the command's
    bool naming_help = false;              // after `help`: the next word names a subcommand of the last command
};

// The words before the cursor (program name first) into `match` as a parse
// reads them, forgiving what it refuses where reading can go on (an unknown
// option, a bad or repeated value, a word too many), without the checks
// that need the whole line. Nullopt where the words leave the tree: an
// unknown subcommand, or `help` naming one.
std::optional<Reached> match_before_cursor(std::span<const std::string_view> argv, Match& match);

// An error found after matching, by whoever reads the match, rendered against
// the tree: kind and message stay, the display gains the root's usage.
ParseError with_usage(const Command& root, ParseError error);

}  // namespace argot
