/*
 * Turns each parser failure or display request into a ParseError. Nearly all functions word one
 * message and hand it to `at_usage`, which attaches the usage of the command being read. Words
 * from the command line pass through `in_quotes`, declared names through `name_in_quotes`. Help
 * and version requests bypass `at_usage`, since their message is itself the text to show. The
 * functions keep no state and only return the error, so stopping the parse is left to the caller.
 */
#include "argot/messages.hpp"

#include "argot/help.hpp"
#include "argot/text.hpp"
#include "argot/usage.hpp"

namespace argot {
namespace {

// The one way a word from the command line enters a message: quoted and
// escaped by the one rule, so the message stays printable text. `prefix` is
// the program's own text, set inside the quotes before the word.
std::string in_quotes(std::string_view word, std::string_view prefix = {}) {
    return quote_word(word, prefix);
}

// Names that come from the declarations, not from the command line.
std::string name_in_quotes(std::string_view name) {
    // Adds the quotes and nothing else: no escaping happens here. A word the user typed must go
    // through `in_quotes` instead, or control bytes in it would reach the message as they are.
    return "'" + std::string(name) + "'";
}

// The usage is rendered here, at the moment of the error, so callers pass only the path. An empty
// `tip` means there is no advice to give.
ParseError at_usage(const CommandPath& at, ErrorKind kind, std::string message, std::string tip = {}) {
    return ParseError{kind, std::move(message), render_usage(at), std::move(tip)};
}

// Each entry brings its own leading line break and two blanks, so the text before the list ends at
// its colon without a newline. An empty span adds nothing.
std::string listed(std::span<const Arg* const> args) {
    std::string out;
    for (const Arg* arg : args) out += "\n  " + usage::display(*arg);
    return out;
}

}  // namespace

ParseError help_requested(const CommandPath& at) {
    return help_display(ErrorKind::DisplayHelp, at);
}

// Differs from `help_requested` in the kind alone, which lets a caller tell help that was asked
// for from help shown because nothing was given.
ParseError help_for_nothing_given(const CommandPath& at) {
    return help_display(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, at);
}

// Takes the command and not its path because no usage goes with a version; usage and tip keep
// their defaults.
ParseError version_requested(const Command& command) {
    return ParseError{ErrorKind::DisplayVersion, render_version(command)};
}

ParseError unrecognized_subcommand(const CommandPath& at, std::string_view word,
                                   std::optional<std::string_view> similar_name) {
    std::string tip;
    // The suggestion is a declared name, so it takes the plain quotes; the mistyped word in the
    // message below takes the escaping ones.
    if (similar_name) tip = "a similar subcommand exists: " + name_in_quotes(*similar_name);
    return at_usage(at, ErrorKind::InvalidSubcommand, "unrecognized subcommand " + in_quotes(word), std::move(tip));
}

ParseError unexpected_argument(const CommandPath& at, std::string_view word) {
    return at_usage(at, ErrorKind::UnknownArgument, "unexpected argument " + in_quotes(word) + " found");
}

namespace {

// With name "--verbose", an owner whose path reads "tool" and before "send", this gives
// "'--verbose' is an option of 'tool'; put it before 'send'". `owner` is dereferenced, so it must
// point to a live path.
std::string outer_option_tip(const OuterOption& outer) {
    return name_in_quotes(outer.name) + " is an option of " + name_in_quotes(path_name(*outer.owner)) +
           "; put it before " + name_in_quotes(outer.before);
}

}  // namespace

ParseError unknown_long(const CommandPath& at, std::string_view word, std::optional<std::string_view> similar_name,
                        const std::optional<OuterOption>& outer) {
    // Starts from the general error so that both share one wording, then fills in only the tip.
    // With neither an outer option nor a similar name, the tip stays empty.
    ParseError error = unexpected_argument(at, word);
    if (outer) {
        error.tip = outer_option_tip(*outer);
    } else if (similar_name) {
        // The similar name arrives without its dashes: "verbose" is shown as '--verbose'.
        error.tip = "a similar argument exists: " + name_in_quotes("--" + std::string(*similar_name));
    }
    return error;
}

ParseError unknown_short(const CommandPath& at, std::string_view word, std::string_view letter, bool offer_double_dash,
                         const std::optional<OuterOption>& outer) {
    // The message names just the unknown letter, while the tip below repeats the whole word. For
    // the cluster "-vx" with unknown letter "x", the message says '-x' and the tip says "to pass
    // '-vx' as a value, use '-- -vx'".
    ParseError error =
        at_usage(at, ErrorKind::UnknownArgument, "unexpected argument " + in_quotes(letter, "-") + " found");
    if (outer) {
        error.tip = outer_option_tip(*outer);
    } else if (offer_double_dash) {
        error.tip = "to pass " + in_quotes(word) + " as a value, use " + in_quotes(word, "-- ");
    }
    return error;
}

// `form` selects which of the flag's names is shown, so the message can match the spelling the
// caller saw.
ParseError unexpected_value(const CommandPath& at, const Arg& flag, NameForm form, std::string_view value) {
    return at_usage(at, ErrorKind::TooManyValues,
                    "unexpected value " + in_quotes(value) + " for " + name_in_quotes(usage::name(flag, form)) +
                        " found; no more were expected");
}

ParseError value_required(const CommandPath& at, const Arg& arg, std::string tip) {
    return at_usage(at, ErrorKind::InvalidValue,
                    "a value is required for " + name_in_quotes(usage::display(arg)) + " but none was supplied",
                    std::move(tip));
}

ParseError invalid_value(const CommandPath& at, const Arg& arg, std::string_view word, const ValueProblem& problem) {
    // Tested first because the general wording below would quote the word itself; for bytes that
    // are not UTF-8 the message names only the argument. Other problems keep their own kind,
    // reason and tip.
    if (problem.kind == ErrorKind::InvalidUtf8) return invalid_utf8_value(at, arg);
    return at_usage(
        at, problem.kind,
        "invalid value " + in_quotes(word) + " for " + name_in_quotes(usage::display(arg)) + ": " + problem.reason,
        problem.tip);
}

ParseError invalid_utf8_value(const CommandPath& at, const Arg& arg) {
    return at_usage(at, ErrorKind::InvalidUtf8,
                    "invalid UTF-8 was detected in the value for " + name_in_quotes(usage::display(arg)));
}

// Gives only the text, for use as the tip of another error such as `value_required`. The joined
// form goes inside the quotes, so option and value read as one word to type.
std::string joined_value_tip(std::string_view word, std::string_view joined_form) {
    return "to pass " + in_quotes(word) + " as the value, use " + in_quotes(word, joined_form);
}

ParseError used_twice(const CommandPath& at, const Arg& arg) {
    return at_usage(at, ErrorKind::ArgumentConflict,
                    "the argument " + name_in_quotes(usage::display(arg)) + " cannot be used multiple times");
}

// The order of the two arguments matters to the reader: `given` is the subject of the sentence,
// `other` what it clashes with.
ParseError argument_conflict(const CommandPath& at, const Arg& given, const Arg& other) {
    return at_usage(at, ErrorKind::ArgumentConflict,
                    "the argument " + name_in_quotes(usage::display(given)) + " cannot be used with " +
                        name_in_quotes(usage::display(other)));
}

// `missing` should hold at least one argument, since the sentence ends in a colon and the list
// supplies the rest.
ParseError missing_required(const CommandPath& at, std::span<const Arg* const> missing) {
    return at_usage(at, ErrorKind::MissingRequiredArgument,
                    "the following required arguments were not provided:" + listed(missing));
}

ParseError only_one_of(const CommandPath& at, std::span<const Arg* const> members) {
    return at_usage(at, ErrorKind::ArgumentConflict, "only one of these arguments may be used:" + listed(members));
}

ParseError missing_subcommand(const CommandPath& at) {
    std::string names;
    for (const Command* sub : at.command->subcommands) {
        if (sub->hidden) continue;
        // Testing `names` rather than a loop index keeps the commas right when hidden commands are
        // skipped: "send", a hidden one, then "list" gives "send, list".
        names += names.empty() ? "" : ", ";
        names += sub->name;
    }
    return at_usage(at, ErrorKind::MissingSubcommand,
                    name_in_quotes(path_name(at)) +
                        " requires a subcommand but one was not provided\n  [subcommands: " + names + "]");
}

}  // namespace argot
