// Every message the parser answers with, each worded once here. `at` is the
// command whose words were being read: its usage goes with the error. Words
// from the command line enter a message only through this file's one
// quoting function.
//
//     return argot::unexpected_argument(at, word);  // "unexpected argument 'x' found", with the usage
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "argot/decl.hpp"
#include "argot/error.hpp"
#include "argot/usage.hpp"
#include "argot/value.hpp"

namespace argot {

struct CommandPath;

// Display requests: the message is the text to show.
ParseError help_requested(const CommandPath& at);
ParseError help_for_nothing_given(const CommandPath& at);
ParseError version_requested(const Command& command);

// Words that select nothing.
ParseError unrecognized_subcommand(const CommandPath& at, std::string_view word,
                                   std::optional<std::string_view> similar_name);
ParseError unexpected_argument(const CommandPath& at, std::string_view word);
// An option that a command further out declares, not as global, given below
// it: the command that declares it and the subcommand it must come before.
struct OuterOption {
    std::string name;  // "--verbose", "-v": as declared
    const CommandPath* owner;
    std::string_view before;
};
// `outer`, where the name is such an option, is advice that wins over a
// similar name.
ParseError unknown_long(const CommandPath& at, std::string_view word, std::optional<std::string_view> similar_name,
                        const std::optional<OuterOption>& outer);
// `letter` is the first unknown letter of the cluster `word`, as bytes.
// `offer_double_dash`: the word would be accepted after "--", so say so.
ParseError unknown_short(const CommandPath& at, std::string_view word, std::string_view letter, bool offer_double_dash,
                         const std::optional<OuterOption>& outer);

// Values: missing, surplus or not of the argument's type.
ParseError unexpected_value(const CommandPath& at, const Arg& flag, NameForm form, std::string_view value);
// `tip` is empty, the joined-value tip below, or why the next word could not
// be the value either.
ParseError value_required(const CommandPath& at, const Arg& arg, std::string tip);
ParseError invalid_value(const CommandPath& at, const Arg& arg, std::string_view word, const ValueProblem& problem);
ParseError invalid_utf8_value(const CommandPath& at, const Arg& arg);
// "to pass '-1' as the value, use '--name=-1'": `joined_form` is the option
// as written before a joined value ("--name=", "-m").
std::string joined_value_tip(std::string_view word, std::string_view joined_form);

// What the words together must satisfy.
ParseError used_twice(const CommandPath& at, const Arg& arg);
ParseError argument_conflict(const CommandPath& at, const Arg& given, const Arg& other);
ParseError missing_required(const CommandPath& at, std::span<const Arg* const> missing);
ParseError only_one_of(const CommandPath& at, std::span<const Arg* const> members);
ParseError missing_subcommand(const CommandPath& at);

}  // namespace argot
