// Every sentence that the engine, the record layer and the fronts print, each
// worded once, in one table; and the one room that words an error and lays
// it out. A sentence names its facts by {placeholders}; words from outside
// are quoted and escaped by the one rule as they are set in, whatever the
// table says around them.
//
// A program can swap the table, for another language or a house style:
//
//     argot::Messages mine = argot::english;
//     mine.unexpected_argument = "{word}: no such argument";
//     std::string shown = error.display(argot::Presentation{.messages = &mine});
//
// Re-wording a message is one line below.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "argot/error/error.hpp"
#include "argot/text/style.hpp"

namespace argot {

struct Messages {
    // The frame of an error as shown.
    std::string_view error_label = "error:";
    std::string_view tip_label = "tip:";
    std::string_view more_information = "For more information, try '{help}'.";

    // What an error says: Sentence.
    std::string_view unrecognized_subcommand = "unrecognized subcommand {word}";
    std::string_view unexpected_argument = "unexpected argument {word} found";
    std::string_view unexpected_value = "unexpected value {word} for {arg} found; no more were expected";
    std::string_view value_required = "a value is required for {arg} but none was supplied";
    std::string_view invalid_value = "invalid value {word} for {arg}: {reason}";
    std::string_view invalid_utf8_value = "invalid UTF-8 was detected in the value for {arg}";
    std::string_view invalid_environment_value =
        "invalid value {word} for {arg} from the environment variable {variable}: {reason}";
    std::string_view empty_list_item =
        "invalid value {word} for {arg}: values separated by {delimiter} must not be empty";
    std::string_view used_twice = "the argument {arg} cannot be used multiple times";
    std::string_view argument_conflict = "the argument {arg} cannot be used with {other}";
    std::string_view missing_required = "the following required arguments were not provided:{list}";
    std::string_view only_one_of = "only one of these arguments may be used:{list}";
    std::string_view none_of = "one of these arguments must be used:{list}";
    std::string_view requires_arg = "the argument {arg} requires {other}, which was not provided";
    // {others}: the arguments after the first, joined by alternative_separator.
    std::string_view required_unless = "the argument {arg} is required unless {others} is used";
    std::string_view alternative_separator = " or ";
    std::string_view list_item = "\n  {arg}";
    std::string_view missing_subcommand =
        "{command} requires a subcommand but one was not provided\n  [subcommands: {subcommands}]";
    std::string_view record_subcommand_missing = "a subcommand is required but one was not provided";
    std::string_view record_subcommand_unknown = "the subcommand {word} wasn't recognized";
    std::string_view record_argument_missing = "the following required argument was not provided: {id}";
    std::string_view list_separator = ", ";
    // A response file: FileProblem. {file} is its name, quoted.
    std::string_view response_file_unreadable = "cannot read the response file {file}: {cause}";
    std::string_view response_file_unreadable_no_cause = "cannot read the response file {file}";
    std::string_view response_file_too_large = "the response file {file} is larger than {limit} bytes";
    std::string_view response_file_not_utf8 = "the response file {file} is not valid UTF-8 (line {line})";
    std::string_view response_file_open_quote =
        "the response file {file} opens a quote on line {line} that it never closes";
    std::string_view response_file_lone_escape =
        "the response file {file} ends in a backslash that escapes nothing (line {line})";
    std::string_view response_file_too_deep = "the response file {file} is nested more than {limit} files deep";
    std::string_view response_file_cycle = "the response file {file} names itself, directly or through other files";
    // A config file: FileProblem. {place} is FILE:LINE:COLUMN; {in_table}
    // is in_table where the key stands in a table, else nothing.
    std::string_view config_unreadable = "cannot read the config file {file}: {cause}";
    std::string_view config_unreadable_no_cause = "cannot read the config file {file}";
    std::string_view config_too_large = "the config file {file} is larger than {limit} bytes";
    std::string_view config_syntax = "{place}: {cause}";
    std::string_view config_not_utf8 = "{place}: the config file is not valid UTF-8";
    std::string_view config_bare_non_ascii =
        "{place}: a character other than ASCII may stand only in a string, a quoted key or a comment";
    std::string_view config_control_character =
        "{place}: a control character ({cause}) must be written as an escape in a string";
    std::string_view config_unknown_key = "{place}: unknown key {key}{in_table}";
    std::string_view config_wrong_type = "{place}: {key}{in_table} takes {expected}, not {found}";
    std::string_view config_not_a_table = "{place}: {key}{in_table} is a subcommand: give its settings as a table";
    std::string_view in_table = " in [{table}]";
    // A broken rule's argument whose value came from beyond the line: a
    // note of its own under the sentence.
    std::string_view note_label = "note:";
    std::string_view from_variable = "{arg} was given by the environment variable {variable}";
    std::string_view from_setting = "{arg} was given by {place} ({key}{in_table})";
    std::string_view invalid_setting_value = "{place}: invalid value {word} for {key}{in_table}: {reason}";

    // Why a value is refused: Reason.
    std::string_view not_utf8 = "invalid UTF-8";
    std::string_view negative = "negative numbers are not accepted";
    std::string_view not_decimal = "expected a decimal number from 0 to {max}";
    std::string_view not_bool = "expected {true} or {false}";
    std::string_view not_choice = "expected one of {values}";
    std::string_view not_whole = "expected a whole number from {low} to {high}";
    std::string_view not_finite = "expected a finite decimal number";
    std::string_view out_of_range = "{number} is not in {low}..={high}";
    std::string_view not_flag_word = "expected {true}, {false}, {one} or {zero}";
    std::string_view empty_piece = "values separated by {delimiter} must not be empty";

    // Advice: Advice. {literal} is what to type.
    std::string_view similar_subcommand = "a similar subcommand exists: {literal}";
    std::string_view similar_argument = "a similar argument exists: {literal}";
    std::string_view similar_value = "a similar value exists: {literal}";
    std::string_view outer_option = "{option} is an option of {command}; put it before {literal}";
    std::string_view after_double_dash = "to pass {word} as a value, use {literal}";
    std::string_view joined_value = "to pass {word} as the value, use {literal}";
    std::string_view similar_key = "a similar key exists: {literal}";

    // Why a record does not write back to words (records/to_args.hpp).
    std::string_view words_not_utf8 = "{path}: {arg} is not valid UTF-8";
    std::string_view words_counted_too_often = "{path}: {arg} is counted {count} times, too many to write";
    std::string_view words_show_help = "{path}: given no command, it shows its help";
    std::string_view words_conflict = "{path}: {arg} cannot be given with {other}";
    std::string_view words_requires = "{path}: {arg} requires {other}";
    std::string_view words_required_unless = "{path}: {arg} is required unless {others} is given";
    std::string_view words_none_of = "{path}: one of {list} must be given";
    std::string_view words_only_one_of = "{path}: only one of {list} may be given";
    std::string_view words_split_value =
        "{path}: a value of {arg} is empty or holds {delimiter}, so it would not read back whole";

    // A front's own failures.
    std::string_view cannot_write_output = "cannot write to standard output";
    std::string_view cannot_write_errors = "cannot write to standard error";
    std::string_view cannot_write_file = "cannot write {file}";
    std::string_view out_of_memory = "out of memory";
};

inline constexpr Messages english{};

// The table a presentation words with: its own, or the built-in one.
inline const Messages& messages_of(const Presentation& presentation) {
    return presentation.messages != nullptr ? *presentation.messages : english;
}

// A placeholder's text, set in as it stands: the caller quotes words from
// outside (quote_word) before they come here.
struct Slot {
    std::string_view name;  // "word" for {word}
    std::string_view text;
};
// The sentence with each {name} replaced by its slot's text; a name with no
// slot is kept as written.
std::string fill(std::string_view sentence, std::initializer_list<Slot> slots);

// The sentence of an error, the advice and why a value was refused, worded
// plain by `messages`.
std::string word_message(const ParseError& error, const Messages& messages);
std::string word_tip(const ParseError& error, const Messages& messages);
std::string word_refusal(const Refusal& refused, const Messages& messages);

}  // namespace argot
