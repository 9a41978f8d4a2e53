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
// std::string_view>, const argot::Environment&);` and `template const argot::Command&
// argot::records::tree_of<tool::Cli>();` in one .cpp, and the same lines
// after `extern` in its header; the run helper also calls
// `ready_made_output<tool::Cli>` (ready_made.hpp), compiled once the same way.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "argot/parse/parser.hpp"
#include "argot/parse/result.hpp"
#include "argot/records/context.hpp"
#include "argot/records/extract.hpp"
#include "argot/records/initialisers.hpp"
#include "argot/records/tree.hpp"

namespace argot::records {

// The first word is the program's name and is not matched. `environment`
// is where fields declared with_env find their variables (none by default;
// the run helper passes its system's). A member initialiser that clashes
// with its entry, where the compiler could not see it, throws
// ProgrammingError before any word is read (initialisers.hpp).
template <class Root>
Result<Root> parse(std::span<const std::string_view> words, const Environment& environment = {}) {
    check_initialisers<Root>();
    constexpr const Command& tree = CommandOf<Root>::command;
    // One result, made where the caller receives it and returned from every
    // path: a record or an error moved about costs more than a parse.
    Match match(tree);
    std::optional<ParseError> failure = argot::match_words(words, match, environment);
    Result<Root> result = failure ? Result<Root>(std::move(*failure)) : Result<Root>(Root{});
    if (result && !extract_fields(result.value(), match, failure)) result = with_usage(tree, std::move(*failure));
    return result;
}

// The root's tree, for what reads it beside the parse (the run helper
// answers completion requests from it).
template <class Root>
const Command& tree_of() {
    return CommandOf<Root>::command;
}

template <class Root>
Result<Root> parse(std::initializer_list<std::string_view> words, const Environment& environment = {}) {
    return parse<Root>(std::span<const std::string_view>(words.begin(), words.size()), environment);
}

}  // namespace argot::records
