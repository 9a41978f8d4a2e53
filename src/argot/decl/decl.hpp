// Declarations of a command tree. Every type here is a literal type, so a
// whole tree can live in static storage and a parse only reads it.
//
//     constexpr argot::Arg send_args[] = {
//         argot::Arg::positional("target").make_required().with_help("Who gets it"),
//         argot::Arg::option("timeout").with_type(argot::ValueType::U64).with_default("500"),
//         argot::Arg::flag("quiet", "quiet").with_short('q'),
//     };
//     constexpr argot::Command send{.name = "send", .about = "Send a message", .args = send_args};
//     constexpr const argot::Command* tool_commands[] = {&send};
//     constexpr argot::Command tool{.name = "tool", .version = "1.0", .subcommands = tool_commands};
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/value.hpp"

namespace argot {

// Set stores one value; SetTrue makes a flag that records true when given and
// false when absent; Append collects every value given. Help and Version make
// a flag that ends the parse with the command's help or version. Count makes
// a flag that records how often it was given (`-vv`, `-v -v`), 0 when absent,
// as a U64.
enum class Action : std::uint8_t { Set, SetTrue, Append, Help, Version, Count };

// How much help says: -h the short texts, --help and `help` the long ones
// where they are declared.
enum class HelpDetail : std::uint8_t { Short, Long };

inline constexpr std::size_t max_conflicts = 4;
inline constexpr std::size_t max_requirements = 2;

namespace decl_detail {
// The one step of every relation: the id in the first free slot; false when
// none is left. Not a member template, which clang 14 cannot evaluate here.
template <std::size_t N>
constexpr bool relate(std::array<std::string_view, N>& slots, std::string_view other) {
    for (auto& slot : slots) {
        if (slot.empty()) {
            slot = other;
            return true;
        }
    }
    return false;
}
}  // namespace decl_detail

// A value a completer offers, and a line about it for the shells that show one.
struct Candidate {
    std::string word;
    std::string description{};
};

// What a completer is handed (argot/completion/context.hpp): the partial
// word, the words before it, the values parsed from them and the
// environment the parse sees.
class CompletionContext;

// Values known only when the program runs (installed packages, open
// sessions, the notes in a store): given the context of the cursor, the
// candidates. Called only when a shell asks the program to complete
// (argot/completion/request.hpp); the candidates are filtered by the
// partial word afterwards, and whatever it throws or writes to the standard
// streams is dropped.
using Completer = std::vector<Candidate> (*)(const CompletionContext& context);
// The form that is given only the partial word and the words before it
// (program name excluded), still taken by with_completer.
using WordsCompleter = std::vector<Candidate> (*)(std::string_view partial,
                                                  std::span<const std::string_view> words_before);

// One of the two forms, or none: the form is kept beside it in the argument,
// where a flag costs no room.
union CompleterSlot {
    Completer with_context = nullptr;
    WordsCompleter with_words;
};

struct Arg {
    std::string_view id;
    std::string_view long_name{};  // without the leading dashes
    char short_name = '\0';
    std::string_view value_name{};  // empty: the id in upper case
    ValueType type = ValueType::Text;
    Action action = Action::Set;
    bool required = false;
    // Once the first value is taken, every later word is a value of this
    // argument, even one that begins with '-'.
    bool trailing = false;
    // Also accepted after any subcommand below the command that declares it,
    // at any depth; its values land in that command's match all the same.
    bool global = false;
    bool initial_at_run_time = false;  // `initial` (below) is set
    // The type's limits were narrowed by in_range, which help then shows.
    bool range_declared = false;
    // Parsed as any other, shown in no help, usage, man page or completion.
    bool is_hidden = false;
    // What a completion offers for its value; ByType: what its type offers.
    Complete completion = Complete::ByType;
    std::optional<std::string_view> default_value{};
    // A default known only when the program runs: the initialiser of a
    // record's member where the compiler cannot build the record while
    // compiling (the record layer's). It gives the initial value's word, or
    // none when the member starts empty; without one, `required` holds.
    std::optional<std::string_view> (*initial)() = nullptr;
    std::string_view help{};
    // Shown by --help, the man page and `help`; -h shows `help`. Empty: both show `help`.
    std::string_view long_help{};
    // Help lists it under a section of this title after Options; empty: among the others.
    std::string_view heading{};
    // Ids of the arguments it cannot be given with, that must be given with
    // it, and that, any one given, excuse it from being given itself.
    std::array<std::string_view, max_conflicts> conflicts{};
    std::array<std::string_view, max_requirements> requirements{};
    std::array<std::string_view, max_requirements> unless{};
    // An option or flag whose long name is its record member's name, given
    // where the record layer places it (argot/records); a declaration that
    // names the long name itself, or a hand-written tree, leaves it false.
    bool long_from_member = false;
    // Which form `completer` holds, when it holds one.
    bool completer_takes_words = false;
    CompleterSlot completer{};
    // The environment variable that stands in for the argument when the
    // command line leaves it out: the line wins, then the variable, then the
    // default. A variable set but empty counts as unset. Its value is checked
    // as a word of the line would be (a delimited list split as there); a
    // flag reads "true" or "1" as given and "false" or "0" as not. A value from
    // the variable counts as given for every rule: required, requirements,
    // groups and conflicts alike. Read only through the environment a parse
    // is handed (argot/parse/environment.hpp), never from the process.
    std::optional<std::string_view> env{};
    // A flag that `--no-<long name>` sets back to false: the last of the two
    // given wins, so giving either again is no mistake. Its default may be
    // "true" (`--no-color`); negated, it counts as not given for conflicts,
    // requirements and groups.
    bool negatable = false;
    // A list whose each word is split at this byte into values of their own,
    // each checked as one (`--arch a,b --arch c` gives three); an empty piece
    // is refused. '\0': no split.
    char delimiter = '\0';

    static constexpr Arg positional(std::string_view id) { return Arg{.id = id}; }
    // The id is the long name: `option("times")` is `--times`.
    static constexpr Arg option(std::string_view id) { return option(id, id); }
    static constexpr Arg option(std::string_view id, std::string_view long_name) {
        return Arg{.id = id, .long_name = long_name};
    }
    static constexpr Arg flag(std::string_view id, std::string_view long_name) {
        return Arg{.id = id, .long_name = long_name, .type = ValueType::Bool, .action = Action::SetTrue};
    }

    // A copy with one member changed: the one step of every builder below.
    template <class T, class V>
    constexpr Arg with(T Arg::*member, V value) const {
        Arg copy = *this;
        copy.*member = value;
        return copy;
    }

    constexpr Arg with_id(std::string_view name) const { return with(&Arg::id, name); }
    // Empty: no long name, the short one alone.
    constexpr Arg with_long(std::string_view name) const {
        return with(&Arg::long_name, name).with(&Arg::long_from_member, false);
    }
    constexpr Arg with_short(char letter) const { return with(&Arg::short_name, letter); }
    constexpr Arg with_value_name(std::string_view name) const { return with(&Arg::value_name, name); }
    constexpr Arg with_type(ValueType t) const { return with(&Arg::type, t); }
    // A value must be one of `words`, which must outlive the tree.
    constexpr Arg with_choices(std::span<const std::string_view> words) const {
        return with_type(ValueType::choice(words));
    }
    constexpr Arg with_action(Action act) const { return with(&Arg::action, act); }
    constexpr Arg with_help(std::string_view text) const { return with(&Arg::help, text); }
    constexpr Arg with_default(std::string_view value) const { return with(&Arg::default_value, value); }
    constexpr Arg make_required(bool yes = true) const { return with(&Arg::required, yes); }
    constexpr Arg make_trailing() const { return with(&Arg::trailing, true); }
    constexpr Arg make_global() const { return with(&Arg::global, true); }
    constexpr Arg with_completer(Completer offer) const {
        Arg copy = *this;
        copy.completer.with_context = offer;
        copy.completer_takes_words = false;
        return copy;
    }
    constexpr Arg with_completer(WordsCompleter offer) const {
        Arg copy = *this;
        copy.completer.with_words = offer;
        copy.completer_takes_words = true;
        return copy;
    }
    // A text's or a path's value completed as folder names only, the
    // commands a shell can run, file names, or nothing at all (see
    // Complete): `option("store").completes(Complete::Directories)`. On a
    // number, a choice or a flag it is a mistake in the tree.
    constexpr Arg completes(Complete kind) const { return with(&Arg::completion, kind); }
    // A flag that counts its occurrences: `-vv` is 2.
    constexpr Arg counted() const { return with_action(Action::Count).with_type(ValueType::U64); }
    constexpr Arg with_long_help(std::string_view text) const { return with(&Arg::long_help, text); }
    constexpr Arg under_heading(std::string_view title) const { return with(&Arg::heading, title); }
    constexpr Arg hidden() const { return with(&Arg::is_hidden, true); }
    // Only numbers from `low` to `high`, both included, of the argument's
    // number type (which the record layer takes from the member):
    // `.with_type(ValueType::U64).in_range(1, 100)` refuses `--limit 0`
    // with "0 is not in 1..=100". A range on no number, reversed, or beyond
    // the type's own limits is a mistake in the tree.
    template <class Number>
    constexpr Arg in_range(Number low, Number high) const {
        return with_type(type.limited_to(range_of(low, high))).with(&Arg::range_declared, true);
    }
    // Falls back to the environment variable `name` (see `env`): letters,
    // digits and '_', not starting with a digit; a counted, help or version
    // flag takes none (validate.hpp).
    constexpr Arg with_env(std::string_view name) const { return with(&Arg::env, std::optional(name)); }
    // `--no-force` beside `--force` (see `negatable`); needs a long name.
    constexpr Arg make_negatable() const { return with(&Arg::negatable, true); }
    // `--arch a,b` on a list (see `delimiter`): punctuation, not a letter,
    // digit, '-', blank, control or non-ASCII byte.
    constexpr Arg with_delimiter(char separator) const { return with(&Arg::delimiter, separator); }

    // Relations name other arguments of the same command by id; one naming
    // nothing is a mistake in the tree (validate.hpp). A throw is a
    // compile-time error in a constexpr tree, its words in the message.
    constexpr Arg conflicts_with(std::string_view other) const {
        Arg a = *this;
        if (!decl_detail::relate(a.conflicts, other)) throw "too many conflicts on one argument";
        return a;
    }
    // Given, it needs `other` given too (or `other`'s default).
    constexpr Arg requires_arg(std::string_view other) const {
        Arg a = *this;
        if (!decl_detail::relate(a.requirements, other)) throw "too many requirements on one argument";
        return a;
    }
    // It must be given unless `other` is; each call names one more that excuses it.
    constexpr Arg required_unless(std::string_view other) const {
        Arg a = *this;
        if (!decl_detail::relate(a.unless, other)) throw "too many arguments that excuse one argument";
        return a;
    }

    constexpr bool has_completer() const {
        return completer_takes_words ? completer.with_words != nullptr : completer.with_context != nullptr;
    }
    constexpr bool is_positional() const { return long_name.empty() && short_name == '\0'; }
    constexpr bool ends_parse() const { return action == Action::Help || action == Action::Version; }
    constexpr bool takes_value() const { return action != Action::SetTrue && action != Action::Count && !ends_parse(); }
    constexpr bool is_counted() const { return action == Action::Count; }
    constexpr bool is_list() const { return action == Action::Append; }
    constexpr bool is_delimited() const { return delimiter != '\0'; }
    // A negatable flag whose default is true: absent, it holds true.
    constexpr bool on_by_default() const { return negatable && default_word() == std::string_view("true"); }
    // The default, declared or read when the program runs: every output,
    // the parser and its checks read it here.
    constexpr std::optional<std::string_view> default_word() const {
        if (default_value || !initial_at_run_time) return default_value;
        return initial();
    }
    // A default stands in for a missing word, so a required argument with
    // one may still be left off the line.
    constexpr bool must_be_given() const { return required && !default_word(); }
    // The same while compiling, where a default read at run time is unknown.
    constexpr bool may_have_to_be_given() const { return required && !default_value; }
    constexpr bool has_requirements() const { return !requirements[0].empty() || !unless[0].empty(); }
    constexpr std::string_view help_text(HelpDetail detail) const {
        return detail == HelpDetail::Long && !long_help.empty() ? long_help : help;
    }
};

// Where the argument with this id stands among the arguments: the one lookup
// of an argument by id, for the parser and, while compiling, for the checks
// of a declaration and for typed references.
constexpr std::optional<std::size_t> arg_index(std::span<const Arg> args, std::string_view id) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].id == id) return i;
    }
    return std::nullopt;
}

// A named set of arguments. The defaults constrain nothing: any number of
// members may be given, and none has to be.
struct ArgGroup {
    std::string_view name;
    std::span<const std::string_view> members{};
    bool required = false;  // at least one member must be given
    bool multiple = true;   // more than one member may be given

    static constexpr ArgGroup exactly_one_of(std::string_view name, std::span<const std::string_view> members) {
        return {.name = name, .members = members, .required = true, .multiple = false};
    }
    static constexpr ArgGroup at_least_one_of(std::string_view name, std::span<const std::string_view> members) {
        return {.name = name, .members = members, .required = true, .multiple = true};
    }
    constexpr bool constrains() const { return required || !multiple; }
};

// What a parse looks up in a command, worked out while compiling
// (argot/index.hpp); a command without one is read in turn.
struct CommandIndex;

struct Command {
    std::string_view name;
    std::string_view about{};
    // Shown by --help, `help` and the man page's DESCRIPTION in place of
    // `about`, which stays the one-line summary; empty: `about` everywhere.
    std::string_view long_about{};
    // Help's last paragraph, after the options: examples, notes.
    std::string_view after_help{};
    std::string_view version{};  // non-empty: -V/--version on this command
    bool hidden = false;
    bool subcommand_required = false;
    // Given no word at all, the command answers with its help.
    bool help_when_no_args = false;
    std::span<const std::string_view> aliases{};  // hidden aliases
    // Select the command like its name and are shown beside it in help and
    // completions (unless the command is hidden).
    std::span<const std::string_view> visible_aliases{};
    std::span<const Arg> args{};
    std::span<const ArgGroup> groups{};
    std::span<const Command* const> subcommands{};
    // Set by argot::indexed<command> (the record layer sets it for its trees).
    const CommandIndex* index = nullptr;

    constexpr bool has_subcommands() const { return !subcommands.empty(); }
    constexpr std::string_view about_text(HelpDetail detail) const {
        return detail == HelpDetail::Long && !long_about.empty() ? long_about : about;
    }
};

}  // namespace argot
