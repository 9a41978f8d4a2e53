// From the records back to the command line: one generic walk over each
// record's description, the mirror of extract.cpp.
#include "cli/to_args.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "argot/lexer.hpp"
#include "argot/path.hpp"
#include "argot/text.hpp"
#include "cli/declared.hpp"

namespace rook::cli {
namespace {

using namespace declare;

// Tells an optional member from a plain one at compile time. Callers pass a type deduced through a
// const reference, so const never hides the match.
template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

// The writer relies on the parser filling positionals strictly in order and
// on no positional word standing where a subcommand name may stand.
template <class Record>
constexpr bool positionals_writable() {
    bool closed = false;  // a later positional could not be told apart
    bool any = false;
    for (const Arg& arg : Declared<Record>::args) {
        if (!arg.is_positional()) continue;
        if (closed || !arg.takes_value()) return false;
        any = true;
        // A list has no fixed length and an optional word may be left out, so a word after either
        // could land in the wrong field: with an optional a before b, a lone value for b would be
        // read as a. A default does not close the row, because a plain member is written even when
        // it equals its default.
        if (arg.is_list() || (!arg.required && !arg.default_value)) closed = true;
    }
    // Beside subcommands, a positional's word could be taken for a subcommand's name.
    return !(any && Declared<Record>::command.has_subcommands());
}

std::string word_of(const std::string& text) {
    return text;
}

std::string word_of(const std::filesystem::path& path) {
    return argot::utf8_of(path);
}

std::string word_of(std::uint64_t number) {
    return std::to_string(number);
}
std::string word_of(std::uint32_t number) {
    return std::to_string(number);
}

// Calls fn once for each word the member needs: not at all for an empty optional or list, twice
// for {"a", "b"}, and once for a plain value whatever it holds.
template <class Member, class Fn>
void for_each_value(const Member& member, Fn&& fn) {
    if constexpr (is_optional<Member>) {
        if (member) fn(*member);
    } else if constexpr (FieldTraits<Member>::action == Action::Append) {
        for (const auto& value : member) fn(value);
    } else {
        fn(member);
    }
}

// The long name wins over the short one, and the id serves when there is neither. Messages use it,
// and option() also writes it as the whole word of a set flag.
std::string display(const Arg& arg) {
    if (!arg.long_name.empty()) return "--" + std::string(arg.long_name);
    if (arg.short_name != '\0') return std::string("-") + arg.short_name;
    return std::string(arg.id);
}

// A short-only option keeps its value apart with '=' too: the parser drops
// one '=' after the letter.
std::string option_word(const Arg& arg, const std::string& value) {
    // Name and value stay one word, so a value that is empty or starts with a dash is still read
    // as the value, as in --name=-x.
    if (!arg.long_name.empty()) return "--" + std::string(arg.long_name) + "=" + value;
    return std::string("-") + arg.short_name + "=" + value;
}

// Asks the parser's own lexer, so writer and parser agree on which words need the separator.
bool reads_as_positional(std::string_view word) {
    return argot::lex(word).kind == argot::TokenKind::Plain;
}

// One instance is passed down through all command levels, so the words run from the root to the
// innermost command.
struct Out {
    std::vector<std::string> words;
    std::optional<std::string> problem;  // the first reason the words do not parse back

    // Later reasons are dropped. Writing goes on after a problem, so the words are complete even
    // when one is set.
    void note(std::string why) {
        if (!problem) problem = std::move(why);
    }
};

template <class Record>
void write_record(Out& out, const Record& record, const std::string& parent);

template <class Group>
void write_group(Out& out, const Group& group, const std::string& parent) {
    // Visiting turns the chosen alternative into a static type, which selects the spec for the
    // next level.
    std::visit([&](const auto& chosen) { write_record(out, chosen, parent); }, group.value);
}

// The words of one command level, collected in the order they are written.
template <class Record>
class Level {
   public:
    // Keeps references to the output and the record, so it must not outlive either; write_record
    // uses it as a temporary.
    Level(Out& out, const Record& record, std::string path) : out_(out), record_(record), path_(std::move(path)) {}

    // Writes the name, the options, the positionals and then the subcommand. Call it once per
    // object: the positionals are moved out and given_ is not reset.
    void write() {
        out_.words.emplace_back(spec<Record>.name);
        // Taken after the name, so the level counts as empty when nothing but its name was
        // written.
        const std::size_t start = out_.words.size();
        each_field([&](const auto& field) { option(field); });
        // Positionals are only collected here, because whether a separator must precede them is
        // known once all have been seen.
        each_field([&](const auto& field) { positional(field); });
        // Needs both passes above to have filled given_.
        check_conflicts();
        // This never lands before a subcommand's name, since a command with subcommands is not
        // allowed positionals.
        if (needs_separator_) out_.words.emplace_back("--");
        for (auto& word : positionals_) out_.words.push_back(std::move(word));
        const bool level_empty = out_.words.size() == start;
        each_field([&](const auto& field) { subcommand(field, level_empty); });
    }

   private:
    template <class Fn>
    void each_field(Fn fn) {
        std::apply([&](const auto&... field) { (fn(field), ...); }, spec<Record>.fields);
    }

    template <class Member>
    void check_text(const Field<Record, Member>& field, const std::string& word) {
        // Other value types pass unchecked. A bad text is noted but still written.
        if constexpr (FieldTraits<Member>::type == ValueType::Text) {
            if (!argot::is_valid_utf8(word)) out_.note(path_ + ": " + display(field.arg) + " is not valid UTF-8");
        }
    }

    template <class Member>
    void option(const Field<Record, Member>& field) {
        if (field.arg.is_positional()) return;
        const Member& member = record_.*field.member;
        // A flag has no value: true writes its bare name, and false writes nothing and does not
        // count as given.
        if constexpr (std::is_same_v<Member, bool>) {
            if (!member) return;
            out_.words.push_back(display(field.arg));
            given_.push_back(field.arg.id);
        } else {
            for_each_value(member, [&](const auto& value) {
                std::string word = word_of(value);
                check_text(field, word);
                out_.words.push_back(option_word(field.arg, word));
                // A list option adds its id once per value; the repeats do no harm, as given_ is
                // only searched.
                given_.push_back(field.arg.id);
            });
        }
    }

    template <class Member>
    void positional(const Field<Record, Member>& field) {
        if (!field.arg.is_positional()) return;
        if constexpr (!std::is_same_v<Member, bool>) {
            bool first = true;
            for_each_value(record_.*field.member, [&](const auto& value) {
                std::string word = word_of(value);
                check_text(field, word);
                // Once a trailing list has its first word, it takes every later word as it is.
                const bool taken_verbatim = field.arg.trailing && !first;
                // For a trailing list, {"run", "-v"} needs no separator because "run" already
                // opened the list, while {"-v", "run"} does. In a list that is not trailing, each
                // word is tested.
                if (!taken_verbatim && !reads_as_positional(word)) needs_separator_ = true;
                first = false;
                positionals_.push_back(std::move(word));
                given_.push_back(field.arg.id);
            });
        }
    }

    // Empty overloads let the same walk pass over both kinds of field, each pass acting only on
    // its own kind.
    template <class Member>
    void option(const SubcommandField<Record, Member>& /*field*/) {}
    template <class Member>
    void positional(const SubcommandField<Record, Member>& /*field*/) {}
    template <class Member>
    void subcommand(const Field<Record, Member>& /*argument*/, bool /*level_empty*/) {}

    template <class Member>
    void subcommand(const SubcommandField<Record, Member>& field, bool level_empty) {
        const Member& group = record_.*field.member;
        if constexpr (is_optional<Member>) {
            if (group) {
                write_group(out_, *group, path_);
            } else if (level_empty && spec<Record>.is_help_when_no_args) {
                // Those words would bring up the help instead of parsing back to this record. Any
                // option written at this level makes it non-empty and avoids the note.
                out_.note(path_ + ": given no command, it shows its help");
            }
        } else {
            write_group(out_, group, path_);
        }
    }

    bool was_given(std::string_view id) const { return std::find(given_.begin(), given_.end(), id) != given_.end(); }

    // Given means written, so a plain number always counts. A conflict declared on one side is
    // enough; if both sides declare it, only the first message is kept.
    void check_conflicts() {
        for (const Arg& arg : Declared<Record>::args) {
            if (!was_given(arg.id)) continue;
            for (std::string_view other : arg.conflicts) {
                if (other.empty() || !was_given(other)) continue;
                const auto& args = Declared<Record>::args;
                const auto found = std::find_if(args.begin(), args.end(), [&](const Arg& a) { return a.id == other; });
                // The other argument is named as the user would type it, or by its bare id when
                // this record does not declare it.
                out_.note(path_ + ": " + display(arg) + " cannot be given with " +
                          (found != args.end() ? display(*found) : std::string(other)));
            }
        }
    }

    Out& out_;
    const Record& record_;
    std::string path_;  // the command levels down to this one, for messages
    std::vector<std::string_view> given_;
    std::vector<std::string> positionals_;
    bool needs_separator_ = false;
};

template <class Record>
void write_record(Out& out, const Record& record, const std::string& parent) {
    static_assert(positionals_writable<Record>(),
                  "only the last positionals may be optional or a list, and a command with subcommands takes none");
    const std::string_view name = spec<Record>.name;
    // The path grows by one name per level: parent "a" and name "b" give "a b", and the root
    // starts from its own name.
    Level<Record>(out, record, parent.empty() ? std::string(name) : parent + " " + std::string(name)).write();
}

Out write(const Cli& cli) {
    Out out;
    write_record(out, cli, std::string());
    return out;
}

}  // namespace

// The first word is the program's name, as parse_cli expects. Words come back even when they would
// not parse back, so ask unrepresentable when that matters.
std::vector<std::string> to_args(const Cli& cli) {
    return write(cli).words;
}

std::vector<std::string> to_args(const Commands& command) {
    return to_args(Cli{command});
}

// Wrapped up to the root, so the result is a full command line and not just the inner part.
std::vector<std::string> to_args(const LiveCommands& command) {
    return to_args(Commands{Commands::Live{command}});
}

// Does the same walk as to_args and keeps only the note; nullopt means that no problem was found.
std::optional<std::string> unrepresentable(const Cli& cli) {
    return write(cli).problem;
}

}  // namespace rook::cli
