// Parse errors as values: what happened, not how it is said. A ParseError
// holds its kind, the sentence of the message table that words it and the
// facts that sentence names (the word from outside, the arguments and command
// path, the accepted values or range, the advice); requests for help or the
// version carry the gathered page. The words are messages.hpp's: one table,
// which a program can swap for another language or its own house style.
//
//     auto result = argot::parse(tool, words);
//     if (!result) {
//         const argot::ParseError& e = result.error();
//         if (e.kind == argot::ErrorKind::ValueValidation) ...;  // e.word, e.args, e.refused
//         std::fputs(e.display().c_str(), e.is_display_request() ? stdout : stderr);
//     }
//
// The functions below make errors from the words and arguments at fault;
// they gather facts only, so no wording is done until an error is shown, and
// the usage line of the command in error is added once by the parser, as the
// error leaves that command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/decl/error_kind.hpp"
#include "argot/decl/value.hpp"
#include "argot/error/file_fault.hpp"
#include "argot/error/violation.hpp"
#include "argot/output/usage.hpp"
#include "argot/text/owner.hpp"
#include "argot/text/style.hpp"

namespace argot {

struct HelpPage;

// Which sentence of the message table words an error.
enum class Sentence : std::uint8_t {
    Help,
    Version,
    UnrecognizedSubcommand,
    UnexpectedArgument,
    UnexpectedValue,
    ValueRequired,
    InvalidValue,
    InvalidUtf8Value,
    // A value from an argument's environment variable, refused.
    InvalidEnvironmentValue,
    UsedTwice,
    ArgumentConflict,
    MissingRequired,
    OnlyOneOf,
    NoneOf,
    Requires,
    RequiredUnless,
    MissingSubcommand,
    // A word of a delimited list with an empty piece: "a,,b", "a,", ",".
    EmptyListItem,
    // The record layer's, for matches that the parser does not make.
    RecordSubcommandMissing,
    RecordSubcommandUnknown,
    RecordArgumentMissing,
    // A response file (@FILE) that gives no words: FileFault says why.
    ResponseFile,
    // A config file that cannot be read, or a key of it that the command
    // does not take: FileFault says which.
    ConfigFile,
    // A config file's value that is no value of its option.
    InvalidSettingValue,
    // A program's own, found after parsing: worded by the program (own_words).
    Own,
};

// A value refused, with what would have been accepted.
struct Refusal {
    Reason reason = Reason::NotUtf8;
    std::uint64_t max = 0;  // NotDecimal
    char delimiter = '\0';  // EmptyPiece
    std::string low{};      // NotWhole, OutOfRange: the limits as written
    std::string high{};
    std::string number{};                 // OutOfRange: the number as written
    std::vector<std::string> accepted{};  // NotChoice, in declared order
    std::string own_words{};              // Own
};

Refusal refusal_of(const ValueProblem& problem);

enum class Advice : std::uint8_t {
    None,
    SimilarSubcommand,  // literal: the name
    SimilarArgument,    // literal: "--name"
    SimilarValue,       // literal: the accepted word
    OuterOption,        // option, command: who declares it; literal: the subcommand to put it before
    AfterDoubleDash,    // word, and literal "-- " to set before it
    JoinedValue,        // word, and literal "--name=" or "-n" to set before it
    WhyNotValue,        // refused: why the next word is not the value either
    SimilarKey,         // literal: the config file's key
};

// One line of advice. The literal is what to type, which a display styles
// as a suggestion.
struct Tip {
    Advice advice = Advice::None;
    std::string word{};     // from outside, as given
    std::string literal{};  // the program's own text
    std::string option{};
    std::string command{};
    Refusal refused{};
};

// An argument named in a broken rule whose value came from beyond the line.
struct ValueSource {
    std::string arg;       // as shown: "--dry-run"
    std::string variable;  // the environment variable; empty: a config file's setting
    FileFault setting{};
};

struct ParseError {
    ErrorKind kind{};
    Sentence sentence{};
    std::string word{};                      // the word from outside it is about, as given
    std::vector<std::string> args{};         // the arguments it names, as shown: "--mode <MODE>", "<ID>", "--name"
    std::string command{};                   // the command path: "rook live"
    std::string variable{};                  // InvalidEnvironmentValue: the variable's name
    std::vector<std::string> subcommands{};  // MissingSubcommand: those to choose from
    Refusal refused{};                       // InvalidValue
    Tip advice{};
    std::string usage{};  // the usage line(s) of the command in error, if known
    // Help: the page as gathered, laid out only where it is shown, at that
    // width. Version: the line to show.
    Shared<const HelpPage> page{};
    std::string version{};
    std::string own_words{};  // Own
    char delimiter = '\0';    // EmptyListItem: the byte the word is split at
    // ResponseFile, ConfigFile, InvalidSettingValue: held apart, so that an
    // error of any other kind carries none of it.
    Shared<const FileFault> file{};
    // A broken rule: the arguments in it whose values came from a variable
    // or a config file, and from which.
    std::vector<ValueSource> sources{};

    // Made, copied, moved and destroyed in the library, not in every program
    // that holds a result: inlined, these members are most of what a
    // program's parse compiles to.
    ParseError();
    ParseError(ErrorKind kind_of, Sentence sentence_of);
    ParseError(const ParseError& other);
    ParseError(ParseError&& other) noexcept;
    ParseError& operator=(const ParseError& other);
    ParseError& operator=(ParseError&& other) noexcept;
    ~ParseError();

    // Help and version requests: the text is meant for stdout, not an error.
    bool is_display_request() const;

    // Worded by the built-in table (messages.cpp): the sentence alone, or for a
    // display request the page or version laid out plain.
    std::string message() const;
    // The advice as a line, empty when there is none.
    std::string tip() const;
    // What a person sees: "error: ...", the tip, the usage and a pointer to --help;
    // for a display request, the page or version alone.
    std::string display() const;
    // The same, laid out to the presentation's width, in its palette and
    // with its table of messages.
    std::string display(const Presentation& presentation) const;
    // One line: ParseError { kind: ..., message: "..." }
    std::string debug() const;
};

// An error the program finds itself after parsing, in its own words; shown
// like any other. Words from outside in it are the program's to quote
// (quote_word).
ParseError own_error(ErrorKind kind, std::string words);

// Display requests: -h asks for the short help, --help and `help` the long.
ParseError help_requested(const CommandPath& at, HelpDetail detail = HelpDetail::Short);
ParseError help_for_nothing_given(const CommandPath& at);
ParseError version_requested(const Command& command);

// Words that select nothing.
ParseError unrecognized_subcommand(std::string_view word, std::optional<std::string_view> similar_name);
ParseError unexpected_argument(std::string_view word);
// An option that a command further out declares, not as global, given below
// it: the command that declares it and the subcommand it must come before.
struct OuterOption {
    std::string name;  // "--verbose", "-v": as declared
    const CommandPath* owner;
    std::string_view before;
};
// `outer`, where the name is such an option, is advice that wins over a
// similar name.
ParseError unknown_long(std::string_view word, std::optional<std::string_view> similar_name,
                        const std::optional<OuterOption>& outer);
// `letter` is the first unknown letter of the cluster `word`, as bytes.
// `offer_double_dash`: the word would be accepted after "--", so say so.
ParseError unknown_short(std::string_view word, std::string_view letter, bool offer_double_dash,
                         const std::optional<OuterOption>& outer);

// Values: missing, surplus or not of the argument's type.
ParseError unexpected_value(const Arg& flag, NameForm form, std::string_view value);
// `advice` is none, the joined-value tip below, or why the next word could
// not be the value either.
ParseError value_required(const Arg& arg, Tip advice);
ParseError invalid_value(const Arg& arg, std::string_view word, const ValueProblem& problem);
ParseError invalid_utf8_value(const Arg& arg);
// `word`, given to a list split at its delimiter, has an empty piece.
ParseError empty_list_item(const Arg& arg, std::string_view word);
// "to pass '-1' as the value, use '--name=-1'": `joined_form` is the option
// as written before a joined value ("--name=", "-m").
Tip joined_value_tip(std::string_view word, std::string_view joined_form);
Tip why_not_value_tip(const ValueProblem& problem);

// The response file named `fault.name` (the word without its '@') gives no
// words.
ParseError response_file_error(FileFault fault);
// The config file `fault.name` cannot be read, or says what no option takes.
ParseError config_file_error(FileFault fault);

// What the words together must satisfy.
ParseError used_twice(const Arg& arg);
// The error of a rule that checking found broken at the command `at`.
ParseError violated(const CommandPath& at, const Violation& violation);

}  // namespace argot
