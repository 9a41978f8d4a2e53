// From a record back to the command line: the argument vector that parses
// back to it, one walk over each record's description, the mirror of
// extract.hpp.
//
//     argot::records::CommandLine line = argot::records::to_args(cli);
//     // line.argv: {"tool", "add", "--size=3", "--", "-x"}; line.problem: none
//
// The vector is canonical, the same for every command line that gives the
// record: the program's name and each level's canonical name (never an
// alias); at each level flags and options first, in declaration order, a flag
// only when true (a negatable one that defaults to true only when false, as
// `--no-<name>`) and an option always joined (`--name=value`, which carries
// any value); values with a default always written; then the positionals in
// declaration order, an absent optional one left out, a list with all its
// words, and a single "--" before them when one of them would read as an
// option. `problem` says why no command line gives the record, if none does:
// a text that is not UTF-8, a value of a delimited list that is empty or
// holds its delimiter, two conflicting arguments both given, a
// relation or group the record breaks, a level
// that would show its help because it is given nothing, or a count too large
// to write out. A counted flag is written as often as its count, as one
// cluster (`-vvv`) where it has a short name; a global at the level that
// declares it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "argot/decl/value.hpp"
#include "argot/error/messages.hpp"
#include "argot/output/usage.hpp"
#include "argot/parse/lexer.hpp"
#include "argot/records/tree.hpp"
#include "argot/text/text.hpp"

namespace argot::records {

// The first reason the words do not parse back, if any, with the words.
struct CommandLine {
    std::vector<std::string> argv;
    std::optional<std::string> problem;

    void note(std::string why) {
        if (!problem) problem = std::move(why);
    }
};

namespace writing {

// A count up to this many is written out; a record with more is not one a
// command line would give.
inline constexpr std::uint64_t max_written_count = std::uint64_t{1} << 20;

// The writer relies on the parser filling positionals strictly in order and
// on no positional word standing where a subcommand name may stand.
template <class Record>
constexpr bool positionals_writable() {
    bool closed = false;  // a later positional could not be told apart
    bool any = false;
    for (const Arg& arg : CommandOf<Record>::args) {
        if (!arg.is_positional()) continue;
        if (closed || !arg.takes_value()) return false;
        any = true;
        if (arg.is_list() || (!arg.required && !arg.default_word())) closed = true;
    }
    return !(any && CommandOf<Record>::command.has_subcommands());
}

inline std::string word_of(const std::string& text) {
    return text;
}

inline std::string word_of(std::uint64_t number) {
    return whole_word(number);
}
inline std::string word_of(std::uint32_t number) {
    return whole_word(number);
}
// A value type of a program's own is written as its ValueTraits say.
template <class T>
requires requires(const T& value) {
    ValueTraits<T>::word(value);
}
std::string word_of(const T& value) {
    return ValueTraits<T>::word(value);
}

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

// A short-only option keeps its value apart with '=' too: the parser drops
// one '=' after the letter.
inline std::string option_word(const Arg& arg, const std::string& value) {
    return usage::name(arg) + "=" + value;
}

inline bool reads_as_positional(std::string_view word) {
    return lex(word).kind == TokenKind::Plain;
}

template <class Record>
void write_record(CommandLine& out, const Record& record, const std::string& parent);

template <class Group>
void write_group(CommandLine& out, const Group& group, const std::string& parent) {
    std::visit([&](const auto& chosen) { write_record(out, chosen, parent); }, variant_of(group));
}

// The words of one command level, collected in the order they are written.
template <class Record>
class Level {
   public:
    Level(CommandLine& out, const Record& record, std::string path)
        : out_(out), record_(record), path_(std::move(path)) {}

    void write() {
        out_.argv.emplace_back(record_name<Record>);
        const std::size_t start = out_.argv.size();
        each_field([&](auto field) { option(field); });
        each_field([&](auto field) { positional(field); });
        check_conflicts();
        check_requirements();
        check_groups();
        if (needs_separator_) out_.argv.emplace_back("--");
        for (auto& word : positionals_) out_.argv.push_back(std::move(word));
        const bool level_empty = out_.argv.size() == start;
        each_field([&](auto field) { subcommand(field, level_empty); });
    }

   private:
    // Each field as a constant (see visit_fields), of an argument or a group.
    template <class Fn>
    void each_field(Fn fn) {
        for_each_field<Record>(fn);
    }
    template <class FieldConstant>
    static constexpr bool is_group = is_subcommand_field<std::remove_cvref_t<decltype(FieldConstant::value)>>;
    template <class FieldConstant>
    using MemberOf = typename std::remove_cvref_t<decltype(FieldConstant::value)>::member_type;

    void check_text(const Arg& arg, const std::string& word) {
        // Whatever parses into text (text, a choice) must be valid UTF-8 to come back.
        if (holds_values_of<std::string>(arg.type) && !is_valid_utf8(word)) {
            out_.note(fill(english.words_not_utf8, {{"path", path_}, {"arg", usage::name(arg)}}));
        }
    }

    // Each value of a delimited list is written as a word of its own, which
    // the parser splits again: one holding the delimiter, or empty, would not
    // come back as it was.
    void check_piece(const Arg& arg, const std::string& word) {
        if (!arg.is_delimited() || (!word.empty() && word.find(arg.delimiter) == std::string::npos)) return;
        out_.note(fill(
            english.words_split_value,
            {{"path", path_}, {"arg", usage::name(arg)}, {"delimiter", "'" + std::string(1, arg.delimiter) + "'"}}));
    }

    template <class FieldConstant>
    void option(FieldConstant /*field*/) {
        if constexpr (!is_group<FieldConstant>) option_of<FieldConstant>();
    }

    template <class FieldConstant>
    void option_of() {
        using Member = MemberOf<FieldConstant>;
        constexpr const Arg& arg = arg_of<Record, FieldConstant>;
        if (arg.is_positional()) return;
        const Member& member = record_.*FieldConstant::value.member;
        if constexpr (!FieldTraits<Member>::known) {
            return;  // field() has said why
        } else if constexpr (std::is_same_v<Member, bool>) {
            // A flag that is on unless negated is written only when off.
            if (arg.on_by_default()) {
                if (!member) out_.argv.push_back(usage::name(arg, NameForm::Negated));
                return;
            }
            if (!member) return;
            out_.argv.push_back(usage::name(arg));
            given_.push_back(arg.id);
        } else if constexpr (counts_into<Member> && !HasValueType<Member>) {
            count(arg, member);  // only a count fills it
        } else {
            if constexpr (counts_into<Member>) {
                if (arg.is_counted()) return count(arg, member);
            }
            for_each_value(member, [&](const auto& value) {
                std::string word = word_of(value);
                check_text(arg, word);
                check_piece(arg, word);
                out_.argv.push_back(option_word(arg, word));
                given_.push_back(arg.id);
            });
        }
    }

    // A counted flag as often as the count says: run together as one word
    // where it has a short name.
    void count(const Arg& arg, std::uint64_t times) {
        if (times == 0) return;
        if (times > max_written_count) {
            out_.note(fill(english.words_counted_too_often,
                           {{"path", path_}, {"arg", usage::name(arg)}, {"count", whole_word(times)}}));
            return;
        }
        const auto n = static_cast<std::size_t>(times);
        if (arg.short_name != '\0') {
            out_.argv.push_back("-" + std::string(n, arg.short_name));
        } else {
            out_.argv.insert(out_.argv.end(), n, usage::name(arg));
        }
        given_.push_back(arg.id);
    }

    template <class FieldConstant>
    void positional(FieldConstant /*field*/) {
        using Member = MemberOf<FieldConstant>;
        if constexpr (!is_group<FieldConstant> && !std::is_same_v<Member, bool> &&
                      HasValueType<typename FieldTraits<Member>::value>) {
            constexpr const Arg& arg = arg_of<Record, FieldConstant>;
            if (!arg.is_positional()) return;
            bool first = true;
            for_each_value(record_.*FieldConstant::value.member, [&](const auto& value) {
                std::string word = word_of(value);
                check_text(arg, word);
                check_piece(arg, word);
                // Once a trailing list has its first word, it takes every later word as it is.
                const bool taken_verbatim = arg.trailing && !first;
                if (!taken_verbatim && !reads_as_positional(word)) needs_separator_ = true;
                first = false;
                positionals_.push_back(std::move(word));
                given_.push_back(arg.id);
            });
        }
    }

    template <class FieldConstant>
    void subcommand(FieldConstant /*field*/, bool level_empty) {
        if constexpr (is_group<FieldConstant>) group_of<FieldConstant>(level_empty);
    }

    template <class FieldConstant>
    void group_of(bool level_empty) {
        using Member = MemberOf<FieldConstant>;
        const Member& group = record_.*FieldConstant::value.member;
        if constexpr (is_optional<Member>) {
            if (group) {
                write_group(out_, *group, path_);
            } else if (level_empty && description<Record>.is_help_when_no_args) {
                out_.note(fill(english.words_show_help, {{"path", path_}}));
            }
        } else {
            write_group(out_, group, path_);
        }
    }

    bool was_given(std::string_view id) const { return std::find(given_.begin(), given_.end(), id) != given_.end(); }

    void check_conflicts() {
        for (const Arg& arg : CommandOf<Record>::args) {
            if (!was_given(arg.id)) continue;
            for (std::string_view other : arg.conflicts) {
                if (other.empty() || !was_given(other)) continue;
                const auto& args = CommandOf<Record>::args;
                const auto found = arg_index(args, other);
                out_.note(
                    fill(english.words_conflict, {{"path", path_},
                                                  {"arg", usage::name(arg)},
                                                  {"other", found ? usage::name(args[*found]) : std::string(other)}}));
            }
        }
    }

    std::string name_of(std::string_view id) const {
        const auto& args = CommandOf<Record>::args;
        const auto found = arg_index(args, id);
        return found ? usage::name(args[*found]) : std::string(id);
    }

    void check_requirements() {
        for (const Arg& arg : CommandOf<Record>::args) {
            if (!arg.has_requirements()) continue;
            if (was_given(arg.id)) {
                for (std::string_view other : arg.requirements) {
                    if (other.empty() || was_given(other)) continue;
                    out_.note(fill(english.words_requires,
                                   {{"path", path_}, {"arg", usage::name(arg)}, {"other", name_of(other)}}));
                }
                continue;
            }
            if (arg.unless[0].empty()) continue;
            std::string others;
            bool excused = false;
            for (std::string_view other : arg.unless) {
                if (other.empty()) continue;
                excused = excused || was_given(other);
                if (!others.empty()) others += english.alternative_separator;
                others += name_of(other);
            }
            if (!excused) {
                out_.note(fill(english.words_required_unless,
                               {{"path", path_}, {"arg", usage::name(arg)}, {"others", others}}));
            }
        }
    }

    void check_groups() {
        for (const ArgGroup& group : CommandOf<Record>::groups) {
            if (!group.constrains()) continue;
            std::size_t given = 0;
            std::string members;
            for (std::string_view id : group.members) {
                given += was_given(id) ? 1 : 0;
                if (!members.empty()) members += english.list_separator;
                members += name_of(id);
            }
            if (group.required && given == 0) {
                out_.note(fill(english.words_none_of, {{"path", path_}, {"list", members}}));
            } else if (!group.multiple && given > 1) {
                out_.note(fill(english.words_only_one_of, {{"path", path_}, {"list", members}}));
            }
        }
    }

    CommandLine& out_;
    const Record& record_;
    std::string path_;  // the command levels down to this one, for messages
    std::vector<std::string_view> given_;
    std::vector<std::string> positionals_;
    bool needs_separator_ = false;
};

template <class Record>
void write_record(CommandLine& out, const Record& record, const std::string& parent) {
    static_assert(positionals_writable<Record>(),
                  "only the last positionals may be optional or a list, and a command with subcommands takes none");
    const std::string_view name = record_name<Record>;
    Level<Record>(out, record, parent.empty() ? std::string(name) : parent + " " + std::string(name)).write();
}

}  // namespace writing

// The words of the root record's command line, its program name first.
template <class Root>
CommandLine to_args(const Root& root) {
    CommandLine out;
    writing::write_record(out, root, std::string());
    return out;
}

}  // namespace argot::records
