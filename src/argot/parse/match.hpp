// What a successful parse yields: the values of each command level by argument
// id, in command-line order, and the subcommand matched below it, if any.
// Consumers take values out, so the records they build own them.
//
// A match holds its values in itself, the levels below it too, so a parse
// makes no heap allocation for them; a value given as text is a view of its
// word until it is taken, when it is copied once. A match from argot::parse
// has copied the words in (own_words) and stands alone; one filled by
// argot::match_words refers to the caller's words.
//
// Reading a value is typed, and a wrong read is a programming error, never an
// empty result that looks like an absent argument:
//
//     constexpr argot::ArgRef<std::uint64_t> limit{list_command, "limit"};  // checked while compiling
//     std::optional<std::uint64_t> n = match.take_one(limit);
//     std::vector<std::string> words = match.take_all<std::string>("words");  // checked when run
//
// An ArgRef names an argument of a tree in static storage: an id that the
// command does not declare, or a type other than what its value parser makes,
// does not compile, and the read goes straight to the argument's position.
// Reading by a run-time id checks the same when it runs. A read that cannot be
// right (an id the command does not declare, the wrong type, an ArgRef of
// another command, a value taken a second time) throws ProgrammingError,
// naming what went wrong and the id, in every build type: a silent empty
// result would pass for an argument the user did not give. An argument that
// was not given holds nothing, however often it is asked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/decl/value.hpp"
#include "argot/parse/inline_vector.hpp"
#include "argot/text/owner.hpp"
#include "argot/text/text.hpp"

namespace argot {

// A read that cannot be right: the program's fault, which no word of the
// user can cause. It is thrown rather than ended on, so that a harness
// running many cases reports it and goes on. Uncaught, it still ends the
// program with its message: std::terminate's default handler shows what()
// with libstdc++ (MinGW's too) and libc++, and the run helper
// (argot/run.hpp) reports it itself before it aborts. No handler is
// installed: that would be global state that parses running at once share.
class ProgrammingError : public std::logic_error {
   public:
    using std::logic_error::logic_error;
};

namespace arg_ref_mistake {
// Not constexpr: reaching one while compiling stops the compiler, which names it.
inline void no_argument_has_this_id() {}
inline void the_argument_holds_values_of_another_type() {}
}  // namespace arg_ref_mistake

// An argument of a command known while compiling, by position, with the type
// of its values.
template <class T>
class ArgRef {
   public:
    consteval ArgRef(std::span<const Arg> args, std::string_view id)
        : args_(args.data()), index_(arg_index(args, id).value_or(args.size())) {
        if (index_ == args.size()) arg_ref_mistake::no_argument_has_this_id();
        if (!holds_values_of<T>(args[index_].type)) arg_ref_mistake::the_argument_holds_values_of_another_type();
    }
    consteval ArgRef(const Command& command, std::string_view id) : ArgRef(command.args, id) {}

    constexpr std::size_t index() const { return index_; }
    constexpr const Arg* args() const { return args_; }

   private:
    const Arg* args_;
    std::size_t index_;
};

struct SubcommandMatch;
// Where the values of a match keep the text they were given as, once the
// match no longer refers to the caller's words.
struct OwnedWords;

class Match {
   public:
    explicit Match(const Command& command) : command_(&command), root_(&command) {}
    // A match points at its command: a temporary one would be gone before
    // the first read.
    explicit Match(const Command&& command) = delete;
    Match(Match&&) noexcept;
    Match& operator=(Match&&) noexcept;
    ~Match();

    const Command& command() const { return *command_; }

    // Filled by the parser.
    void add(std::size_t arg_index, Value value);
    // The word as a value of `type`, or why it is not one. A type that keeps
    // the word as its value (text, paths, choices) is only checked: the
    // match refers to the word until the value is taken, so the words must
    // outlive the match, or own_words() must copy them in.
    ARGOT_ALWAYS_INLINE std::optional<ValueProblem> store(std::size_t arg_index, const ValueType& type,
                                                          std::string_view word) {
        // Text of ASCII bytes alone is valid UTF-8: most words are kept at once.
        if (type.check == &check_text && ascii_only(word)) {
            push(arg_index, type.holds, word.data(), word.size());
            return std::nullopt;
        }
        return store_checked(arg_index, type, word);
    }
    // A flag's value and a count, as add() stores Value{on} and Value{count},
    // without making a Value.
    void add_flag(std::size_t arg_index, bool on) { push(arg_index, value_alternative<bool>, nullptr, on ? 1 : 0); }
    void add_count(std::size_t arg_index, std::uint64_t count) {
        push(arg_index, value_alternative<std::uint64_t>, nullptr, count);
    }
    // One more occurrence of a counted flag: its one value, a U64, grows.
    void add_occurrence(std::size_t arg_index);
    // A negatable flag's one value, replaced: the last of `--force` and
    // `--no-force` wins.
    void set_flag(std::size_t arg_index, bool on);
    // Whether the flag holds a false that a word gave: its negation.
    bool negated(std::size_t arg_index) const;
    bool has(std::size_t arg_index) const;
    // has() for the first 64 arguments at once, a bit each (bit i: argument
    // i), from one walk over the values.
    std::uint64_t held_mask() const;
    std::size_t count(std::size_t arg_index) const;
    // The position of the argument with this id when a value of it is
    // there; nullopt when none is, or no argument has the id.
    std::optional<std::size_t> find_given(std::string_view id) const;
    // A subcommand of this command by its canonical name. The parser gives
    // its position among effective_subcommands(command()) instead; a name
    // and command that are not that pair are a subcommand the records of
    // this command do not hold.
    void set_subcommand(std::string_view name, Match&& match);
    void set_subcommand(std::size_t position, Match&& match);
    // The parser matches a subcommand's words into this match itself, one
    // level down, rather than into a match of its own that is then merged
    // in: open_subcommand makes the subcommand at `position` among
    // effective_subcommands(command()) the level that is written and read,
    // as enter_subcommand does, and close_subcommand goes back up, the
    // subcommand staying below.
    void open_subcommand(std::size_t position, const Command& command);
    void close_subcommand();
    // The level read and written as this match's own (0: the root's), and a
    // move to another level of the chain: a parser stores an option that a
    // command further out declares as global at that command's level.
    std::uint32_t depth() const { return level_; }
    void go_to_depth(std::uint32_t depth) {
        level_ = depth;
        command_ = depth == 0 ? root_ : below_[depth - 1].command;
    }
    // Copies the words that values refer to into the match, which then
    // refers to nothing of the caller's.
    void own_words();

    // Read by consumers (see the top of this file for what a wrong read does).
    // Whether a value of a declared argument is still there to take.
    bool contains(std::string_view id) const;
    template <class T>
    std::optional<T> take_one(ArgRef<T> arg);
    template <class T>
    std::vector<T> take_all(ArgRef<T> arg);
    template <class T>
    std::optional<T> take_one(std::string_view id);
    // take_one for text, as a view of its word (or of the match's copy of
    // it), valid while the match is: the reader copies it where it keeps
    // it, once, instead of receiving a string made for the purpose.
    std::optional<std::string_view> take_one_text(ArgRef<std::string> arg);
    template <class T>
    std::vector<T> take_all(std::string_view id);
    // The values of the argument at position `arg_index` of the command at
    // `depth` of the chain (0: the root), left where they are: for a reader
    // that only looks, such as a completer's context (completion/context.hpp).
    template <class T>
    std::vector<T> values_at(std::uint32_t depth, std::size_t arg_index) const;  // in the library, as take_first
    std::optional<std::string_view> subcommand_name() const {
        if (below_.size() <= level_) return std::nullopt;
        return below_[level_].name;
    }
    // The subcommand's position among effective_subcommands(command()), or
    // no_position (see SubcommandMatch), and its command.
    std::optional<std::size_t> subcommand_position() const {
        if (below_.size() <= level_) return std::nullopt;
        return below_[level_].position;
    }
    const Command* subcommand_command() const { return below_.size() <= level_ ? nullptr : below_[level_].command; }
    std::optional<SubcommandMatch> take_subcommand();
    // Reads the subcommand where its values stand, without moving them into
    // a match of their own: until leave_subcommand(), this match reads as
    // the subcommand's (command(), takes, its own subcommand); on leaving,
    // the subcommand has been taken. False, and nothing changes, where there
    // is no subcommand.
    bool enter_subcommand() {
        if (below_.size() <= level_) return false;
        command_ = below_[level_].command;
        ++level_;
        return true;
    }
    void leave_subcommand() {
        go_to_depth(level_ - 1);
        // The subcommand's values stay where they are until another subcommand
        // takes its place: reached by no level, they are no longer read.
        below_.shrink_to(level_);
        stale_below_ = true;
    }

   private:
    // A value, of the root command (level 0) or of a subcommand below it
    // (level k: k commands down). The match reads level_ as its own. Text is a view, of the caller's words or of
    // owned_; numbers and flags are held in `number` (a double as its bits).
    // The argument and level are one key, compared at once: each read
    // walks the values.
    struct Entry {
        std::uint64_t key;   // key_of(arg, level)
        std::uint8_t holds;  // the alternative of Value
        bool taken;
        const char* text;
        std::uint64_t number;  // or the text's length

        std::size_t arg() const { return static_cast<std::size_t>(key & 0xffffffffU); }
        std::uint32_t level() const { return static_cast<std::uint32_t>(key >> 32U); }
        std::string_view word() const { return {text, static_cast<std::size_t>(number)}; }
    };
    static std::uint64_t key_of(std::size_t arg, std::uint32_t level) {
        return (std::uint64_t{level} << 32U) | static_cast<std::uint32_t>(arg);
    }
    std::uint64_t key_here(std::size_t arg) const { return key_of(arg, level_); }
    ARGOT_ALWAYS_INLINE void push(std::size_t arg, std::size_t holds, const char* text, std::uint64_t number) {
        entries_.push_back(Entry{key_here(arg), static_cast<std::uint8_t>(holds), false, text, number});
    }
    // The chain of subcommands below the root, outermost first: the one at
    // k is at level k + 1.
    struct Below {
        const Command* command;
        std::size_t position;  // among the effective subcommands of the command above
        std::string_view name;
    };

    std::optional<ValueProblem> store_checked(std::size_t arg_index, const ValueType& type, std::string_view word);
    void drop_below();
    template <class T>
    static T value_of(const Entry& entry);
    // The position of a declared argument whose values are of `type`; a
    // wrong read throws.
    std::size_t checked_index(std::string_view id, bool (*holds)(const ValueType&)) const;
    // Inline, for each field of a record asks it; the fault apart.
    void check_ref(const Arg* args, std::size_t index) const {
        if (index >= command_->args.size() || command_->args.data() != args) not_this_commands(args, index);
    }
    [[noreturn]] void not_this_commands(const Arg* args, std::size_t index) const;
    // A level of the chain, an argument of its command and values of `type`.
    void check_at(std::uint32_t depth, std::size_t index, bool (*holds)(const ValueType&)) const;
    [[noreturn]] void added_as_another_type_at(std::uint32_t depth, std::size_t index) const;
    const Command& command_at(std::uint32_t depth) const { return depth == 0 ? *root_ : *below_[depth - 1].command; }
    [[noreturn]] void taken_twice(std::size_t index) const;
    [[noreturn]] void added_as_another_type(std::size_t index) const;

    // Compiled in the library, once for each alternative of Value (the
    // only types a match holds), not in each program that takes a value.
    template <class T>
    std::optional<T> take_first(std::size_t index);
    // Hands the argument's entries not yet taken, in order, to `sink` until
    // it returns false, each marked taken; whether any had been taken
    // before. Each must hold the alternative `holds`.
    template <class Sink>
    bool take_entries(std::size_t index, std::size_t holds, Sink sink);
    template <class T>
    std::vector<T> take_every(std::size_t index);

    const Command* command_;  // at level_
    const Command* root_;
    std::uint32_t level_ = 0;
    InlineVector<Entry, 12> entries_;
    InlineVector<Below, 3> below_;
    Shared<OwnedWords> owned_;
    // Values of a subcommand left (leave_subcommand) may still stand below
    // this level: dropped before another subcommand is set.
    bool stale_below_ = false;
};

// Past the commands a subcommand has: the position of one that is not among them.
inline constexpr std::size_t no_position = static_cast<std::size_t>(-1);

struct SubcommandMatch {
    SubcommandMatch(std::string_view name_, std::size_t position_, Match&& match_)
        : name(name_), position(position_), match(std::move(match_)) {}
    // An empty match of `command`, filled where it stands.
    SubcommandMatch(std::string_view name_, std::size_t position_, const Command& command)
        : name(name_), position(position_), match(command) {}

    std::string_view name;  // the canonical name, also when an alias was given
    // Among effective_subcommands of the command above; no_position for a
    // match made by hand of a name and command that are not that pair.
    std::size_t position;
    Match match;
};

template <class T>
std::optional<T> Match::take_one(ArgRef<T> arg) {
    check_ref(arg.args(), arg.index());
    return take_first<T>(arg.index());
}

template <class T>
std::vector<T> Match::take_all(ArgRef<T> arg) {
    check_ref(arg.args(), arg.index());
    return take_every<T>(arg.index());
}

template <class T>
std::optional<T> Match::take_one(std::string_view id) {
    return take_first<T>(checked_index(id, &holds_values_of<T>));
}

template <class T>
std::vector<T> Match::take_all(std::string_view id) {
    return take_every<T>(checked_index(id, &holds_values_of<T>));
}

}  // namespace argot
