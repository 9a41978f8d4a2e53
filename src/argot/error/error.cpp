/*
 * Gathers the facts of each parse error into a ParseError: its kind, the sentence that words it,
 * and the words, arguments and advice that sentence names. The plain functions serve callers that
 * already hold the argument or word at fault, while violated() takes a broken rule and lets a
 * visitor turn the rule's argument positions into shown names. Nearly all of them start from
 * error_of() and then fill only the fields their sentence reads. No sentence is worded here,
 * though help is gathered and a version line is rendered on the spot. Text taken from views is
 * copied into the error's own strings, so the error can outlive the words it came from.
 */
#include "argot/error/error.hpp"

#include <array>

#include "argot/output/help.hpp"

namespace argot {
namespace {

// Only the facts: the usage line is the parser's to add, once, where the
// error leaves the command it was found at.
ParseError error_of(ErrorKind kind, Sentence sentence) {
    return ParseError(kind, sentence);
}

// The command named is the one that declares the option, not the one the error was found at, so
// owner must point to a live path when this runs.
Tip outer_option_tip(const OuterOption& outer) {
    return Tip{.advice = Advice::OuterOption,
               .literal = std::string(outer.before),
               .option = outer.name,
               .command = path_name(*outer.owner)};
}

// Both help kinds share this. The page set here is what message() and display() test for, so an
// error without it would be worded as an ordinary one.
ParseError help_display(ErrorKind kind, const CommandPath& at, HelpDetail detail = HelpDetail::Short) {
    ParseError error = error_of(kind, Sentence::Help);
    error.page = Shared<const HelpPage>::make(gather_help(at, detail));
    return error;
}

}  // namespace

ParseError::ParseError() = default;
ParseError::ParseError(ErrorKind kind_of, Sentence sentence_of) : kind(kind_of), sentence(sentence_of) {}
ParseError::ParseError(const ParseError& other) = default;
ParseError::ParseError(ParseError&& other) noexcept = default;
ParseError& ParseError::operator=(const ParseError& other) = default;
ParseError& ParseError::operator=(ParseError&& other) noexcept = default;
ParseError::~ParseError() = default;

// Turns a problem into a Refusal that owns its strings. The limits are written out as text here,
// by the problem's own limit_text if it has one and by number_text otherwise, because a Refusal
// keeps no bounds to write later.
Refusal refusal_of(const ValueProblem& problem) {
    const auto write = problem.limit_text != nullptr ? problem.limit_text : &number_text;
    // The two reasons whose sentences name a low and a high limit. For the others both strings
    // stay empty and the writer is not called.
    const bool limited = problem.reason == Reason::NotWhole || problem.reason == Reason::OutOfRange;
    return Refusal{.reason = problem.reason,
                   .max = problem.max,
                   .delimiter = problem.delimiter,
                   .low = limited ? write(problem.bounds.kind, problem.bounds.low) : std::string(),
                   .high = limited ? write(problem.bounds.kind, problem.bounds.high) : std::string(),
                   .number = std::string(problem.number),
                   .accepted = std::vector<std::string>(problem.accepted.begin(), problem.accepted.end()),
                   .own_words = std::string(problem.own_words)};
}

bool ParseError::is_display_request() const {
    // Decided by the kind alone, so help shown because nothing was given counts as a request too.
    return kind == ErrorKind::DisplayHelp || kind == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand ||
           kind == ErrorKind::DisplayVersion;
}

namespace {
// Shared by response and config files. A file that could not be read is an Io error, and every
// other problem with it is Format.
ParseError file_error(Sentence sentence, FileFault fault) {
    const ErrorKind kind = fault.problem == FileProblem::Unreadable ? ErrorKind::Io : ErrorKind::Format;
    ParseError error = error_of(kind, sentence);
    // The name must be copied before the next line moves the fault away.
    error.word = fault.name;
    error.file = Shared<const FileFault>::make(std::move(fault));
    return error;
}
}  // namespace

ParseError response_file_error(FileFault fault) {
    return file_error(Sentence::ResponseFile, std::move(fault));
}

ParseError config_file_error(FileFault fault) {
    ParseError error = file_error(Sentence::ConfigFile, std::move(fault));
    // A close key is lifted out of the fault into the advice, so that it is shown as a tip like
    // any other suggestion.
    if (error.file->similar) error.advice = {.advice = Advice::SimilarKey, .literal = *error.file->similar};
    return error;
}

// The words are shown exactly as passed: word_message returns them before it fills or quotes
// anything.
ParseError own_error(ErrorKind kind, std::string words) {
    ParseError error = error_of(kind, Sentence::Own);
    error.own_words = std::move(words);
    return error;
}

ParseError help_requested(const CommandPath& at, HelpDetail detail) {
    return help_display(ErrorKind::DisplayHelp, at, detail);
}

ParseError help_for_nothing_given(const CommandPath& at) {
    return help_display(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, at);
}

// Unlike a help page, the version line is rendered at once, and the same text is shown whatever
// the presentation.
ParseError version_requested(const Command& command) {
    ParseError error = error_of(ErrorKind::DisplayVersion, Sentence::Version);
    error.version = render_version(command);
    return error;
}

ParseError unrecognized_subcommand(std::string_view word, std::optional<std::string_view> similar_name) {
    ParseError error = error_of(ErrorKind::InvalidSubcommand, Sentence::UnrecognizedSubcommand);
    error.word = word;
    if (similar_name) error.advice = {.advice = Advice::SimilarSubcommand, .literal = std::string(*similar_name)};
    return error;
}

ParseError unexpected_argument(std::string_view word) {
    ParseError error = error_of(ErrorKind::UnknownArgument, Sentence::UnexpectedArgument);
    error.word = word;
    return error;
}

// The similar name comes without dashes and gets them here: "verbose" is suggested as "--verbose".
ParseError unknown_long(std::string_view word, std::optional<std::string_view> similar_name,
                        const std::optional<OuterOption>& outer) {
    ParseError error = unexpected_argument(word);
    if (outer) {
        error.advice = outer_option_tip(*outer);
    } else if (similar_name) {
        error.advice = {.advice = Advice::SimilarArgument, .literal = "--" + std::string(*similar_name)};
    }
    return error;
}

// For the cluster "-xvq" with "v" unknown, the error's word is "-v", while the double-dash advice
// keeps all of "-xvq", since the whole word is what would have to follow "--".
ParseError unknown_short(std::string_view word, std::string_view letter, bool offer_double_dash,
                         const std::optional<OuterOption>& outer) {
    // Named as an option of its own: the dash before the letter.
    ParseError error = unexpected_argument("-" + std::string(letter));
    if (outer) {
        error.advice = outer_option_tip(*outer);
    } else if (offer_double_dash) {
        error.advice = {.advice = Advice::AfterDoubleDash, .word = std::string(word), .literal = "-- "};
    }
    return error;
}

// The flag is named in the form the caller passes, where the other value errors name an argument
// by usage::display.
ParseError unexpected_value(const Arg& flag, NameForm form, std::string_view value) {
    ParseError error = error_of(ErrorKind::TooManyValues, Sentence::UnexpectedValue);
    error.word = value;
    error.args = {usage::name(flag, form)};
    return error;
}

// Has the same kind as an ordinary bad value, InvalidValue. Code that must tell a missing value
// from a wrong one has to look at the sentence.
ParseError value_required(const Arg& arg, Tip advice) {
    ParseError error = error_of(ErrorKind::InvalidValue, Sentence::ValueRequired);
    error.args = {usage::display(arg)};
    error.advice = std::move(advice);
    return error;
}

ParseError invalid_value(const Arg& arg, std::string_view word, const ValueProblem& problem) {
    // Bytes that are not UTF-8 get a sentence of their own, and that error carries neither the
    // word nor a refusal.
    if (problem.kind == ErrorKind::InvalidUtf8) return invalid_utf8_value(arg);
    ParseError error = error_of(problem.kind, Sentence::InvalidValue);
    error.word = word;
    error.args = {usage::display(arg)};
    error.refused = refusal_of(problem);
    if (problem.similar) error.advice = {.advice = Advice::SimilarValue, .literal = std::string(*problem.similar)};
    return error;
}

ParseError empty_list_item(const Arg& arg, std::string_view word) {
    ParseError error = error_of(ErrorKind::InvalidValue, Sentence::EmptyListItem);
    error.word = word;
    error.args = {usage::display(arg)};
    // Kept on the error itself because no Refusal is filled in here, and the sentence names the
    // delimiter.
    error.delimiter = arg.delimiter;
    return error;
}

ParseError invalid_utf8_value(const Arg& arg) {
    ParseError error = error_of(ErrorKind::InvalidUtf8, Sentence::InvalidUtf8Value);
    error.args = {usage::display(arg)};
    return error;
}

Tip joined_value_tip(std::string_view word, std::string_view joined_form) {
    return Tip{.advice = Advice::JoinedValue, .word = std::string(word), .literal = std::string(joined_form)};
}

// The tip carries the whole refusal, so it is worded by the same code as the reason within an
// invalid value's message.
Tip why_not_value_tip(const ValueProblem& problem) {
    return Tip{.advice = Advice::WhyNotValue, .refused = refusal_of(problem)};
}

ParseError used_twice(const Arg& arg) {
    ParseError error = error_of(ErrorKind::ArgumentConflict, Sentence::UsedTwice);
    error.args = {usage::display(arg)};
    return error;
}

namespace {

// The error of each rule, made where the command's path is known: the
// arguments, found by position, are named as messages name them.
class Violated {
   public:
    // Keeps references only, so the path and its command must outlive the visitor. at.command must
    // not be null.
    explicit Violated(const CommandPath& at) : at_(at), command_(*at.command) {}

    // A value from a variable or a config file that its argument refuses:
    // the value, the argument and why, as for a word of the line.
    template <class Refused>
    ParseError refused_beyond_the_line(Sentence sentence, const Refused& invalid) const {
        // The kind comes from the problem, so a caller can still tell the refusals apart although
        // they share one sentence.
        ParseError error = error_of(invalid.problem.kind, sentence);
        error.word = invalid.value;
        error.args = {usage::display(command_.args[invalid.arg])};
        error.refused = refusal_of(invalid.problem);
        // Must follow refusal_of, which fills number from the problem and would otherwise
        // overwrite this one.
        error.refused.number = invalid.number;
        if (invalid.problem.similar) {
            error.advice = {.advice = Advice::SimilarValue, .literal = std::string(*invalid.problem.similar)};
        }
        return error;
    }

    // Adds where values came from, in the order given. With no sources the error passes through
    // unchanged, and its message gets no notes.
    ParseError sourced(ParseError&& error, const std::vector<violation::Source>& sources) const {
        for (const violation::Source& source : sources) {
            error.sources.push_back({.arg = usage::display(command_.args[source.arg]),
                                     .variable = std::string(source.variable),
                                     .setting = source.setting});
        }
        return std::move(error);
    }

    ParseError operator()(const violation::SubcommandMissing&) const {
        ParseError error = error_of(ErrorKind::MissingSubcommand, Sentence::MissingSubcommand);
        error.command = path_name(at_);
        for (const Command* sub : command_.subcommands) {
            // Hidden subcommands are not offered as choices. If all are hidden the list is empty,
            // but the error is still made.
            if (!sub->hidden) error.subcommands.emplace_back(sub->name);
        }
        return error;
    }
    ParseError operator()(const violation::Conflict& conflict) const {
        // The order counts: the first position fills {arg} in the sentence and the second {other}.
        return sourced(
            naming(ErrorKind::ArgumentConflict, Sentence::ArgumentConflict, std::array{conflict.given, conflict.other}),
            conflict.sources);
    }
    ParseError operator()(const violation::RequiredMissing& missing) const {
        return naming(ErrorKind::MissingRequiredArgument, Sentence::MissingRequired, missing.args);
    }
    ParseError operator()(const violation::OnlyOneOf& group) const {
        return sourced(naming(ErrorKind::ArgumentConflict, Sentence::OnlyOneOf, group.members), group.sources);
    }
    ParseError operator()(const violation::NoneOf& group) const {
        return naming(ErrorKind::MissingRequiredArgument, Sentence::NoneOf, group.members);
    }
    ParseError operator()(const violation::RequiresMissing& requirement) const {
        return sourced(naming(ErrorKind::MissingRequiredArgument, Sentence::Requires,
                              std::array{requirement.given, requirement.needed}),
                       requirement.sources);
    }
    ParseError operator()(const violation::RequiredUnless& missing) const {
        // The missing argument goes first and the excusing ones after it. With arg 2 and excusing
        // 0 and 4 the positions are 2, 0, 4, so {arg} names argument 2 and {others} lists 0 and 4.
        std::vector<std::size_t> named{missing.arg};
        named.insert(named.end(), missing.excusing.begin(), missing.excusing.end());
        return naming(ErrorKind::MissingRequiredArgument, Sentence::RequiredUnless, named);
    }
    ParseError operator()(const violation::InvalidDefault& invalid) const {
        const Arg& arg = command_.args[invalid.arg];
        // A bad default is reported just like a bad word of the line, with the default's text as
        // the word.
        return invalid_value(arg, arg.default_word().value_or(""), invalid.problem);
    }
    ParseError operator()(const violation::InvalidSettingValue& invalid) const {
        ParseError error = refused_beyond_the_line(Sentence::InvalidSettingValue, invalid);
        // The message takes the file, line, key and table from here.
        error.file = Shared<const FileFault>::make(invalid.place);
        return error;
    }
    ParseError operator()(const violation::InvalidEnvironmentValue& invalid) const {
        // One sentence for every refusal, invalid UTF-8 too: what matters
        // most is which variable to look at.
        ParseError error = refused_beyond_the_line(Sentence::InvalidEnvironmentValue, invalid);
        error.variable = std::string(command_.args[invalid.arg].env.value_or(""));
        return error;
    }

   private:
    // Turns positions into shown names and keeps their order, which the sentences depend on. Each
    // position must be a valid index into the command's args.
    ParseError naming(ErrorKind kind, Sentence sentence, std::span<const std::size_t> positions) const {
        ParseError error = error_of(kind, sentence);
        error.args.reserve(positions.size());
        for (const std::size_t position : positions) error.args.push_back(usage::display(command_.args[position]));
        return error;
    }

    const CommandPath& at_;
    const Command& command_;
};

}  // namespace

ParseError violated(const CommandPath& at, const Violation& violation) {
    // The alternative held picks the matching operator() of Violated. A new kind of violation
    // needs an overload there, or this line does not compile. The visitor lives only for this
    // call, so its references to the path stay valid.
    return std::visit(Violated(at), violation);
}

}  // namespace argot
