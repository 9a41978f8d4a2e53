// From the words to the root record in one call: the match against the
// root's tree, the record taken out of it, and an error found while taking it
// rendered against the tree, as the parser renders its own.
//
//     argot::Result<tool::Cli> cli = argot::records::parse<tool::Cli>(words);  // program name first
//     if (!cli) return show(cli.error());  // help and version arrive here too
//
// Through the run helper: `front.parse<tool::Cli>(argc, argv)`. A program
// that parses in several files compiles the call once: `template
// argot::Result<tool::Cli> argot::records::parse<tool::Cli>(std::span<const
// std::string_view>);` in one .cpp, and the same line after `extern` in its
// header.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "argot/parser.hpp"
#include "argot/records/extract.hpp"
#include "argot/records/tree.hpp"
#include "argot/result.hpp"

namespace argot::records {

// The first word is the program's name and is not matched.
template <class Root>
Result<Root> parse(std::span<const std::string_view> words) {
    constexpr const Command& tree = CommandOf<Root>::command;
    Match match(tree);
    if (auto error = argot::match_words(words, match)) return std::move(*error);
    Result<Root> record{Root{}};
    if (auto error = extract_into(record.value(), match)) return with_usage(tree, std::move(*error));
    return record;
}

template <class Root>
Result<Root> parse(std::initializer_list<std::string_view> words) {
    return parse<Root>(std::span<const std::string_view>(words.begin(), words.size()));
}

}  // namespace argot::records
