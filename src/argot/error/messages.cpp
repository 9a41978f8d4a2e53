/*
 * Turns the facts in a ParseError into text. word_message chooses a sentence from the Messages
 * table and fill() puts the facts into its named slots, with file errors taking a path of their
 * own through file_message. display_error then sets the label, tip, usage and help pointer around
 * that sentence. Names from the declarations are put in quotes as they are, while words from
 * outside pass through quote_word or escape_unquoted first. Help pages and version lines bypass
 * all this: message() and display() return them before any sentence is looked up.
 */
#include "argot/error/messages.hpp"

#include <string>

#include "argot/output/help.hpp"
#include "argot/text/text.hpp"

namespace argot {
namespace {

// An error is shown once a process at most: its wording is kept small
// rather than fast.
#if defined(__GNUC__)
#define ARGOT_SHOWN_ONCE [[gnu::cold]]
#else
#define ARGOT_SHOWN_ONCE
#endif

// Names that come from the declarations, not from the command line.
std::string name_in_quotes(std::string_view name) {
    // Nothing is escaped here, so a word from outside must go through quote_word instead.
    return "'" + std::string(name) + "'";
}

// A literal to type, in quotes, styled as a suggestion inside them. A word
// too long to quote whole ends past its closing quote and stays plain.
std::string suggested(std::string quoted, const Palette& palette) {
    // The length test matters because a lone quote both starts and ends with one, and size() - 2
    // would wrap around. For 'a b', of size 5, the three characters inside are styled and the
    // quotes stay plain.
    if (quoted.size() < 2 || !quoted.starts_with('\'') || !quoted.ends_with('\'')) return quoted;
    return "'" + styled(Role::Suggestion, std::string_view(quoted).substr(1, quoted.size() - 2), palette) + "'";
}

// A separator is added only once out holds text, so "add" and "rm" with ", " between them give
// "add, rm", with none at either end.
template <class Each>
std::string joined(const std::vector<std::string>& items, std::string_view separator, Each each) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += separator;
        out += each(item);
    }
    return out;
}

// Returns a view into the table, so the table must outlive it. Sentences worded elsewhere give an
// empty view, which fills to an empty string. The switch has no default, so that a compiler can
// warn when a new Sentence is not handled.
std::string_view sentence_of(Sentence sentence, const Messages& m) {
    switch (sentence) {
        case Sentence::Help:
        case Sentence::Version: return {};
        case Sentence::UnrecognizedSubcommand: return m.unrecognized_subcommand;
        case Sentence::UnexpectedArgument: return m.unexpected_argument;
        case Sentence::UnexpectedValue: return m.unexpected_value;
        case Sentence::ValueRequired: return m.value_required;
        case Sentence::InvalidValue: return m.invalid_value;
        case Sentence::InvalidUtf8Value: return m.invalid_utf8_value;
        case Sentence::InvalidEnvironmentValue: return m.invalid_environment_value;
        case Sentence::UsedTwice: return m.used_twice;
        case Sentence::ArgumentConflict: return m.argument_conflict;
        case Sentence::MissingRequired: return m.missing_required;
        case Sentence::OnlyOneOf: return m.only_one_of;
        case Sentence::NoneOf: return m.none_of;
        case Sentence::Requires: return m.requires_arg;
        case Sentence::RequiredUnless: return m.required_unless;
        case Sentence::MissingSubcommand: return m.missing_subcommand;
        case Sentence::EmptyListItem: return m.empty_list_item;
        case Sentence::RecordSubcommandMissing: return m.record_subcommand_missing;
        case Sentence::RecordSubcommandUnknown: return m.record_subcommand_unknown;
        case Sentence::RecordArgumentMissing: return m.record_argument_missing;
        case Sentence::ResponseFile:
        case Sentence::ConfigFile:
        case Sentence::InvalidSettingValue: return {};  // worded by file_message
        case Sentence::Own: return {};
    }
    return {};
}

// Why a value is refused. Given as a tip, the last word it names as
// accepted is what to type, styled as a suggestion.
ARGOT_SHOWN_ONCE std::string refusal_line(const Refusal& refused, const Messages& m, const Palette& palette) {
    // Serves both the reason inside a message and the tip on its own. The caller's palette decides
    // whether the suggested word stands out, and word_refusal passes the plain one.
    switch (refused.reason) {
        case Reason::NotUtf8: return std::string(m.not_utf8);
        case Reason::Negative: return std::string(m.negative);
        case Reason::NotDecimal: return fill(m.not_decimal, {{"max", std::to_string(refused.max)}});
        case Reason::NotBool:
            return fill(m.not_bool, {{"true", quote_word("true")}, {"false", suggested(quote_word("false"), palette)}});
        case Reason::NotFlagWord:
            return fill(m.not_flag_word, {{"true", quote_word("true")},
                                          {"false", quote_word("false")},
                                          {"one", quote_word("1")},
                                          {"zero", suggested(quote_word("0"), palette)}});
        case Reason::NotChoice: {
            std::string values;
            // With three accepted words only the one at i = 2 is styled, since 2 + 1 equals the
            // size. An empty list leaves the slot empty.
            for (std::size_t i = 0; i < refused.accepted.size(); ++i) {
                if (i != 0) values += m.list_separator;
                const std::string quoted = quote_word(refused.accepted[i]);
                values += i + 1 == refused.accepted.size() ? suggested(quoted, palette) : quoted;
            }
            return fill(m.not_choice, {{"values", values}});
        }
        // The words of the argument's own check are used as they are, with no slots filled in.
        case Reason::Own: return refused.own_words;
        case Reason::NotWhole: return fill(m.not_whole, {{"low", refused.low}, {"high", refused.high}});
        case Reason::NotFinite: return std::string(m.not_finite);
        case Reason::EmptyPiece:
            return fill(m.empty_piece, {{"delimiter", name_in_quotes(std::string(1, refused.delimiter))}});
        case Reason::OutOfRange:
            // The number passed the form of its type: digits, a sign, a point, an exponent.
            return fill(m.out_of_range, {{"number", refused.number}, {"low", refused.low}, {"high", refused.high}});
    }
    return {};
}

// Three problems can befall either sort of file and have a sentence for each. The others have one
// sentence, whichever sort is passed.
std::string_view file_sentence(Sentence sentence, const FileFault& fault, const Messages& m) {
    const bool config = sentence != Sentence::ResponseFile;
    switch (fault.problem) {
        case FileProblem::Unreadable:
            // A missing cause has its own sentence, so that no text is left leading up to an empty
            // slot.
            if (config) return fault.cause.empty() ? m.config_unreadable_no_cause : m.config_unreadable;
            return fault.cause.empty() ? m.response_file_unreadable_no_cause : m.response_file_unreadable;
        case FileProblem::TooLarge: return config ? m.config_too_large : m.response_file_too_large;
        case FileProblem::NotUtf8: return config ? m.config_not_utf8 : m.response_file_not_utf8;
        case FileProblem::ControlCharacter: return m.config_control_character;
        case FileProblem::BareNonAscii: return m.config_bare_non_ascii;
        case FileProblem::OpenQuote: return m.response_file_open_quote;
        case FileProblem::LoneEscape: return m.response_file_lone_escape;
        case FileProblem::TooDeep: return m.response_file_too_deep;
        case FileProblem::Cycle: return m.response_file_cycle;
        case FileProblem::Syntax: return m.config_syntax;
        case FileProblem::UnknownKey: return m.config_unknown_key;
        case FileProblem::WrongType: return m.config_wrong_type;
        case FileProblem::NotATable: return m.config_not_a_table;
    }
    return {};
}

// A file and what is wrong in it. The names come from outside, and so do
// the system's and the TOML reader's words (which may quote the file):
// each is escaped by the rule.
std::string place_of(const FileFault& fault) {
    // Gives the form "app.toml:3:7". A fault with no line still yields ":0:0" at the end, which is
    // seen only if the sentence has a {place} slot.
    return escape_unquoted(fault.name) + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column);
}

std::string in_table_of(const FileFault& fault, const Messages& m) {
    // Empty for a key at the top of the file, so the whole phrase about the table drops out of the
    // sentence.
    return fault.table.empty() ? std::string() : fill(m.in_table, {{"table", escape_unquoted(fault.table)}});
}

// Under a broken rule: where each value that did not come from the line did.
std::string sources_of(const ParseError& error, const Messages& m) {
    // Together with the newline that starts each note, this leaves a blank line between the
    // sentence and the first note. The caller skips the call when there are no sources, as this
    // newline would otherwise be left trailing.
    std::string out = "\n";
    for (const ValueSource& source : error.sources) {
        const std::string arg = name_in_quotes(source.arg);
        out += "\n  ";
        out += m.note_label;
        out += " ";
        // An empty variable name is the mark of a config file's setting. Only then do the place,
        // key and table hold anything to show.
        out += source.variable.empty() ? fill(m.from_setting, {{"arg", arg},
                                                               {"place", place_of(source.setting)},
                                                               {"key", quote_word(source.setting.key)},
                                                               {"in_table", in_table_of(source.setting, m)}})
                                       : fill(m.from_variable, {{"arg", arg}, {"variable", source.variable}});
    }
    return out;
}

ARGOT_SHOWN_ONCE std::string file_message(const ParseError& error, const Messages& m) {
    // Stands in when the error has no file, so that the slots below read empty defaults and not a
    // null pointer.
    static const FileFault none{};
    const FileFault& fault = error.file ? *error.file : none;
    const std::string place = place_of(fault);
    const std::string in_table = in_table_of(fault, m);
    const std::string_view sentence = error.sentence == Sentence::InvalidSettingValue
                                          ? m.invalid_setting_value
                                          : file_sentence(error.sentence, fault, m);
    // Only a refused setting has a filled Refusal. In other file errors it is still the default,
    // whose reason is NotUtf8, and wording it would give a reason that never applied.
    const bool refused = error.sentence == Sentence::InvalidSettingValue;
    // Every slot is offered to every sentence, and fill() uses just those the sentence names. A
    // table can therefore add or reorder slots without a change here.
    return fill(sentence, {{"file", quote_word(fault.name)},
                           {"place", place},
                           {"cause", escape_unquoted(fault.cause)},
                           {"line", std::to_string(fault.line)},
                           {"limit", std::to_string(fault.limit)},
                           {"key", quote_word(fault.key)},
                           {"in_table", in_table},
                           {"expected", fault.expected},
                           {"found", fault.found},
                           {"word", quote_word(error.word)},
                           {"reason", refused ? word_refusal(error.refused, m) : std::string()}});
}

// Returns an empty string when there is no advice, which display_error takes as the sign to leave
// out the tip line.
ARGOT_SHOWN_ONCE std::string tip_line(const Tip& tip, const Messages& m, const Palette& palette) {
    switch (tip.advice) {
        case Advice::None: return {};
        case Advice::SimilarSubcommand:
            return fill(m.similar_subcommand, {{"literal", suggested(name_in_quotes(tip.literal), palette)}});
        case Advice::SimilarArgument:
            return fill(m.similar_argument, {{"literal", suggested(name_in_quotes(tip.literal), palette)}});
        case Advice::SimilarValue:
            return fill(m.similar_value, {{"literal", suggested(quote_word(tip.literal), palette)}});
        case Advice::OuterOption:
            return fill(m.outer_option, {{"option", name_in_quotes(tip.option)},
                                         {"command", name_in_quotes(tip.command)},
                                         {"literal", suggested(name_in_quotes(tip.literal), palette)}});
        case Advice::AfterDoubleDash:
            // The word and the text to set before it are quoted as one, so the suggestion can be
            // typed whole.
            return fill(m.after_double_dash, {{"word", quote_word(tip.word)},
                                              {"literal", suggested(quote_word(tip.word, tip.literal), palette)}});
        case Advice::JoinedValue:
            return fill(m.joined_value, {{"word", quote_word(tip.word)},
                                         {"literal", suggested(quote_word(tip.word, tip.literal), palette)}});
        // The palette is handed on, so the last accepted word is styled here, while the same
        // refusal inside a message stays plain.
        case Advice::WhyNotValue: return refusal_line(tip.refused, m, palette);
        case Advice::SimilarKey: return fill(m.similar_key, {{"literal", suggested(quote_word(tip.literal), palette)}});
    }
    return {};
}

// Each optional block brings its own leading newline, so a missing tip or usage leaves no gap. The
// label and sentence come first and the pointer to --help is written last in every case.
ARGOT_SHOWN_ONCE std::string display_error(const ParseError& error, const Presentation& presentation) {
    const Messages& m = messages_of(presentation);
    const Palette& palette = presentation.palette;
    std::string out = styled(Role::ErrorLabel, m.error_label, palette) + " " + word_message(error, m) + "\n";
    const std::string tip = tip_line(error.advice, m, palette);
    if (!tip.empty()) out += "\n  " + styled(Role::TipLabel, m.tip_label, palette) + " " + tip + "\n";
    if (!error.usage.empty()) {
        out += '\n';
        append_usage(out, error.usage, presentation);
    }
    out += "\n" + fill(m.more_information, {{"help", styled(Role::Literal, "--help", palette)}}) + "\n";
    return out;
}

}  // namespace

// Fills a sentence in one pass from left to right. Text put into a slot is never scanned again, so
// a word from the command line that contains "{arg}" stays as typed. The result is a string of its
// own, so slots may be built from temporaries that end with the call.
std::string fill(std::string_view sentence, std::initializer_list<Slot> slots) {
    std::string out;
    out.reserve(sentence.size());
    while (!sentence.empty()) {
        const std::size_t open = sentence.find('{');
        // Searched from the opening brace on, so a stray closing brace before it counts as plain
        // text.
        const std::size_t close = open == sentence.npos ? sentence.npos : sentence.find('}', open);
        // With no complete slot left, the loop stops and the rest is appended unchanged after it.
        if (close == sentence.npos) break;
        out += sentence.substr(0, open);
        // In "no {word} here" open is 3 and close is 8, so the name is the 4 characters from 4,
        // and the scan goes on after position 8.
        const std::string_view name = sentence.substr(open + 1, close - open - 1);
        const Slot* slot = nullptr;
        for (const Slot& candidate : slots) {
            // The search does not stop at a match, so if two slots share a name the last one wins.
            if (candidate.name == name) slot = &candidate;
        }
        // A slot the caller does not know is copied with its braces, so a misspelt name in a table
        // shows up in the message and is not silently lost.
        out += slot != nullptr ? slot->text : sentence.substr(open, close - open + 1);
        sentence.remove_prefix(close + 1);
    }
    out += sentence;
    return out;
}

std::string word_refusal(const Refusal& refused, const Messages& m) {
    return refusal_line(refused, m, plain_palette);
}

// Words the error without styling, label or tip. A display request gives an empty string here, so
// callers must deal with the page and version first.
ARGOT_SHOWN_ONCE std::string word_message(const ParseError& error, const Messages& m) {
    if (error.sentence == Sentence::Own) return error.own_words;
    if (error.sentence == Sentence::ResponseFile || error.sentence == Sentence::ConfigFile ||
        error.sentence == Sentence::InvalidSettingValue) {
        return file_message(error, m);
    }
    const std::string word = quote_word(error.word);
    // The same args feed several slots. For --a, --b and --c, {arg} is the first, {other} the
    // second, {others} the second and third, and {list} all three. Positions that are absent give
    // empty text.
    const std::string arg = error.args.empty() ? std::string() : name_in_quotes(error.args[0]);
    const std::string other = error.args.size() < 2 ? std::string() : name_in_quotes(error.args[1]);
    std::string list;
    // The items get no quotes here: the table's list_item holds all the layout around each name.
    for (const std::string& each : error.args) list += fill(m.list_item, {{"arg", each}});
    const std::string subcommands =
        joined(error.subcommands, m.list_separator, [](const std::string& name) { return name; });
    const bool refused =
        error.sentence == Sentence::InvalidValue || error.sentence == Sentence::InvalidEnvironmentValue;
    // Only these two sentences come with a filled Refusal. For the rest its default reason would
    // be worded as if a value had been refused.
    const std::string reason = refused ? word_refusal(error.refused, m) : "";
    std::string others;
    for (std::size_t i = 1; i < error.args.size(); ++i) {
        if (i > 1) others += m.alternative_separator;
        others += name_in_quotes(error.args[i]);
    }
    // {id} is the first argument again but without quotes. {delimiter} is built for every error,
    // though only one with an empty list item sets the byte.
    std::string sentence =
        fill(sentence_of(error.sentence, m), {{"word", word},
                                              {"arg", arg},
                                              {"other", other},
                                              {"others", others},
                                              {"list", list},
                                              {"id", error.args.empty() ? "" : error.args[0]},
                                              {"command", name_in_quotes(error.command)},
                                              {"subcommands", subcommands},
                                              {"variable", error.variable},
                                              {"reason", reason},
                                              {"delimiter", name_in_quotes(std::string(1, error.delimiter))}});
    if (!error.sources.empty()) sentence += sources_of(error, m);
    return sentence;
}

std::string word_tip(const ParseError& error, const Messages& m) {
    return tip_line(error.advice, m, plain_palette);
}

std::string ParseError::message() const {
    // The page decides, not the kind or the sentence. A help error made without one would fall
    // through to an empty sentence.
    if (page) return layout_help(*page, Presentation{});
    if (sentence == Sentence::Version) return version;
    return word_message(*this, english);
}

std::string ParseError::tip() const {
    return word_tip(*this, english);
}

std::string ParseError::display() const {
    // A default presentation stands for plain output, so both overloads lay out errors the same
    // way.
    return display(Presentation{});
}

std::string ParseError::display(const Presentation& presentation) const {
    // Pages and version lines return before display_error, so they get no error label, tip or
    // pointer to --help.
    if (page) return layout_help(*page, presentation);
    if (sentence == Sentence::Version) return version;
    return display_error(*this, presentation);
}

std::string ParseError::debug() const {
    std::string out = "ParseError { kind: ";
    out += kind_name(kind);
    out += ", message: ";
    // Uses the plain message, so for a help request the whole page is laid out and then quoted.
    append_quoted_debug(out, message());
    out += " }";
    return out;
}

}  // namespace argot
