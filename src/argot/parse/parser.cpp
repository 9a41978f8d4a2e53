#include "argot/parse/parser.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "argot/decl/builtins.hpp"
#include "argot/decl/index.hpp"
#include "argot/error/error.hpp"
#include "argot/output/usage.hpp"
#include "argot/parse/check.hpp"
#include "argot/parse/inline_vector.hpp"
#include "argot/parse/lexer.hpp"
#include "argot/text/suggest.hpp"
#include "argot/text/text.hpp"

namespace argot {
namespace {

using MaybeError = std::optional<ParseError>;

// The error `make` returns, built where the optional holds it: returned as a
// ParseError into a MaybeError it would be moved there, and moving an error
// costs more than most parses do.
template <class Make>
MaybeError made_in_place(Make make) {
    struct InPlace {
        Make make;
        operator ParseError() const { return make(); }  // NOLINT: the conversion is the point
    };
    return MaybeError(std::in_place, InPlace{make});
}

// Set where a parse reads only up to a completion's cursor.
struct Reaching {
    Reached reached;
    bool found = false;
};

// Kept out of the loop over the words: each holds errors of its own, and
// inlined they gave every level of a parse kilobytes of stack, which a
// process pays for at start-up, a page fault a page.
#if defined(__GNUC__)
#define ARGOT_OUT_OF_LOOP [[gnu::noinline]]
#else
#define ARGOT_OUT_OF_LOOP
#endif

// Errors are made as facts where the words fail; the usage line of the
// command they were found at is laid out once, as the error leaves it.
ARGOT_OUT_OF_LOOP void add_usage_at(const CommandPath& at, ParseError& error) {
    if (!error.is_display_request() && error.usage.empty()) error.usage = render_usage(at);
}

ParseError reject_subcommand(const CommandPath& at, std::string_view word) {
    InlineVector<std::string_view, 64> names;
    for (const Command* sub : EffectiveSubcommands(*at.command)) {
        if (sub == nullptr || sub->hidden) continue;
        names.push_back(sub->name);
        for (const std::string_view alias : sub->visible_aliases) names.push_back(alias);
    }
    return unrecognized_subcommand(word, closest_match(word, std::span(names.begin(), names.size())));
}

// The index's table first, read here: on most lines the word names a
// declared subcommand. Otherwise the built-in `help`, or none.
std::optional<FoundSubcommand> subcommand_named(const Command& command, std::string_view word) {
    if (command.index != nullptr) {
        if (const auto position = command.index->subcommands.find(word)) {
            return FoundSubcommand{command.subcommands[*position], *position};
        }
    }
    return lookup_subcommand(command, word);
}

// `help a b`: the help of the command that the words name below `at`.
ParseError help_of(const CommandPath& at, std::span<const std::string_view> names) {
    if (names.empty()) return help_requested(at, HelpDetail::Long);
    const Command* sub = find_subcommand(*at.command, names.front());
    if (sub == nullptr) {
        // Found below the level that is reading, so its usage is added here.
        ParseError unknown = reject_subcommand(at, names.front());
        add_usage_at(at, unknown);
        return unknown;
    }
    const CommandPath child{sub, &at};
    return help_of(child, names.subspan(1));
}

// Matches the words that belong to one command level, descending into a
// subcommand when one is named; the checks that follow are check.cpp's. The
// levels further out stay alive while a subcommand's words are read, so an
// option they declare as global is stored where they would store it.
class LevelParser {
   public:
    // Fills `match`, a match of path.command, in place.
    LevelParser(const CommandPath& path, std::span<const std::string_view> words, Match& match,
                const Environment& environment, LevelParser* outer = nullptr, Reaching* reaching = nullptr)
        : path_(path),
          command_(*path.command),
          args_(command_),
          words_(words),
          match_(match),
          depth_(match.depth()),
          environment_(environment),
          outer_(outer),
          reaching_(reaching) {}

    // Inline, so that a level costs one call; the words are read apart.
    MaybeError run() {
        MaybeError failed = read_words();
        if (failed) add_usage_at(path_, *failed);
        return failed;
    }

   private:
    ARGOT_OUT_OF_LOOP MaybeError read_words() {
        while (pos_ < words_.size()) {
            const std::string_view word = words_[pos_++];
            if (trailing_ || options_ended_) {
                if (auto error = on_positional(word); error && !forgiving()) return error;
                continue;
            }
            // Each case answers at once: an error held over to the end of
            // the loop would cost every word its moves.
            const Token token = lex(word);
            switch (token.kind) {
                case TokenKind::EndOfOptions: options_ended_ = true; break;
                case TokenKind::Long:
                    if (auto error = on_long(token); error && !forgiving()) return error;
                    break;
                case TokenKind::Short:
                    if (auto error = on_short(token); error && !forgiving()) return error;
                    break;
                case TokenKind::Plain:
                    if (expects_subcommand()) {
                        if (const auto sub = subcommand_named(command_, word)) return descend(*sub);
                        if (next_positional() == nullptr) {
                            return made_in_place([&] { return reject_subcommand(path_, word); });
                        }
                    }
                    if (auto error = on_positional(word); error && !forgiving()) return error;
                    break;
            }
        }
        if (reaching_ != nullptr) return reached_here();
        // Checked after the words, not before: "--" alone gives the command nothing either.
        if (command_.help_when_no_args && nothing_given()) return help_for_nothing_given(path_);
        if (nothing_to_check()) return std::nullopt;
        return check_here();
    }

    // Where a named option's values go: the level that declares it, this one
    // or one further out.
    struct Slot {
        LevelParser* level;
        std::size_t index;

        const Arg& arg() const { return level->args_[index]; }
    };

    // The match as a slot's values are written to it: at the slot's level,
    // for as long as this lives. Every level reads its words into the one
    // match, each at its depth, so a global option of a level further out
    // is held where that level's own words would put it.
    class Writing {
       public:
        Writing(LevelParser& here, const Slot& slot)
            : match_(here.match_), back_(here.depth_), moved_(slot.level != &here) {
            if (moved_) match_.go_to_depth(slot.level->depth_);
        }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        ~Writing() {
            if (moved_) match_.go_to_depth(back_);
        }
        Match& operator*() const { return match_; }
        Match* operator->() const { return &match_; }

       private:
        Match& match_;
        std::uint32_t back_;
        bool moved_;
    };

    bool nothing_given() const {
        if (outer_given_) return false;
        for (std::size_t i = 0; i < command_.args.size(); ++i) {
            if (match_.has(i)) return false;
        }
        return true;
    }

    bool expects_subcommand() const { return command_.has_subcommands() && !positional_seen_; }

    // The rest of the words belong to the subcommand.
    MaybeError descend(const FoundSubcommand& sub) {
        if (is_help_subcommand(*sub.command)) return help_below();
        return enter(sub);
    }

    ARGOT_OUT_OF_LOOP MaybeError help_below() {
        if (reaching_ != nullptr) return reached_in_help();
        return help_of(path_, words_.subspan(pos_));
    }

    // The subcommand's words go into the same match, a level down.
    ARGOT_OUT_OF_LOOP MaybeError enter(const FoundSubcommand& sub) {
        const CommandPath child{sub.command, &path_};
        match_.open_subcommand(sub.position, *sub.command);
        MaybeError failed = LevelParser(child, words_.subspan(pos_), match_, environment_, this, reaching_).run();
        match_.close_subcommand();
        if (failed) return failed;
        if (reaching_ != nullptr || nothing_to_check(/*subcommand_matched=*/true)) return std::nullopt;
        return check_here();
    }

    // Reading up to a cursor, a refused word is passed over: the words
    // after it still say where the cursor is.
    bool forgiving() const { return reaching_ != nullptr; }

    ARGOT_OUT_OF_LOOP MaybeError reached_here() {
        Reached& reached = reaching_->reached;
        for (const CommandPath* at = &path_; at != nullptr; at = at->parent) reached.commands.push_back(at->command);
        std::reverse(reached.commands.begin(), reached.commands.end());
        reached.awaiting = awaiting_;
        reached.options_ended = options_ended_ || trailing_;
        reached.positional_seen = positional_seen_;
        reached.positionals_filled = positionals_filled_;
        reaching_->found = true;
        return std::nullopt;
    }

    // `help a b`: the words name commands down from here; one that names
    // none loses the way.
    ARGOT_OUT_OF_LOOP MaybeError reached_in_help() {
        const Command* named = &command_;
        for (const std::string_view word : words_.subspan(pos_)) {
            named = find_subcommand(*named, word);
            if (named == nullptr) return std::nullopt;
        }
        Reached& reached = reaching_->reached;
        for (const CommandPath* at = &path_; at != nullptr; at = at->parent) reached.commands.push_back(at->command);
        std::reverse(reached.commands.begin(), reached.commands.end());
        if (named != &command_) reached.commands.push_back(named);
        reached.naming_help = true;
        reaching_->found = true;
        return std::nullopt;
    }

    // Asked before the checks are called: most levels have nothing to
    // check. Settings may give any argument a value, so a parse handed them
    // checks every level.
    bool nothing_to_check(bool subcommand_matched = false) const {
        const CommandIndex* index = command_.index;
        return index != nullptr && environment_.settings() == nullptr &&
               (subcommand_matched ? index->checks_nothing_with_subcommand : index->checks_nothing);
    }

    // Apart, so that a level's frame holds no error until one is made.
    ARGOT_OUT_OF_LOOP MaybeError check_here() {
        if (auto broken = check_and_complete(match_, environment_)) return violated(path_, *broken);
        return std::nullopt;
    }

    // This level's own names first. The levels further out are asked only
    // for a name this one lacks, so a tree without globals pays nothing.
    template <class Selects>
    std::optional<Slot> find(std::optional<std::size_t> own, Selects selects) {
        if (own) return Slot{this, *own};
        for (LevelParser* level = outer_; level != nullptr; level = level->outer_) {
            const auto declared = level->command_.args;
            for (std::size_t i = 0; i < declared.size(); ++i) {
                if (declared[i].global && selects(declared[i])) return Slot{level, i};
            }
        }
        return std::nullopt;
    }
    std::optional<Slot> find_long(std::string_view name) {
        return find(args_.find_long(name),
                    [&](const Arg& arg) { return !arg.long_name.empty() && arg.long_name == name; });
    }
    std::optional<Slot> find_short(char letter) {
        return find(args_.find_short(letter),
                    [&](const Arg& arg) { return arg.short_name != '\0' && arg.short_name == letter; });
    }

    ARGOT_OUT_OF_LOOP MaybeError on_long(const Token& token) {
        const auto slot = find_long(token.name);
        if (!slot) return on_negation(token);
        const Arg& arg = slot->arg();
        if (!arg.takes_value()) {
            if (token.value) return unexpected_value(arg, NameForm::Long, *token.value);
            return on_flag(*slot, NameForm::Long);
        }
        if (token.value) return store(*slot, *token.value);
        return store_next_word(*slot, [&] { return "--" + std::string(arg.long_name) + "="; });
    }

    // `--no-force` for a negatable `--force`: looked for only where no
    // argument has the name, so a tree without one pays nothing.
    ARGOT_OUT_OF_LOOP MaybeError on_negation(const Token& token) {
        constexpr std::string_view prefix = "no-";
        if (!token.name.starts_with(prefix)) return reject_long(token);
        const auto slot = find_long(token.name.substr(prefix.size()));
        if (!slot || !slot->arg().negatable) return reject_long(token);
        if (token.value) return unexpected_value(slot->arg(), NameForm::Negated, *token.value);
        note(*slot);
        Writing(*this, *slot)->set_flag(slot->index, false);
        return std::nullopt;
    }

    // A cluster of short names, read as getopt reads one: each letter acts
    // when it is reached, so `-hx` shows the help and `-xh` rejects the x.
    // The first letter that takes a value takes the rest of the word, or the
    // next word.
    ARGOT_OUT_OF_LOOP MaybeError on_short(const Token& token) {
        const std::string_view cluster = token.name;
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            const char letter = cluster[k];
            const auto slot = find_short(letter);
            if (!slot && k == 0 && negative_positional(token.word)) return on_positional(token.word);
            if (!slot) return reject_letter(token, k);
            const Arg& arg = slot->arg();
            std::string_view rest = cluster.substr(k + 1);
            if (!arg.takes_value()) {
                if (rest.starts_with('=')) return unexpected_value(arg, NameForm::Short, rest.substr(1));
                if (auto answer = on_flag(*slot, NameForm::Short)) return answer;
                continue;
            }
            const bool joined = !rest.empty();
            if (rest.starts_with('=')) rest.remove_prefix(1);
            return joined ? store(*slot, rest) : store_next_word(*slot, [&] { return std::string("-") + letter; });
        }
        return std::nullopt;
    }

    MaybeError on_flag(const Slot& slot, NameForm form) {
        switch (slot.arg().action) {
            case Action::Help:
                return help_requested(path_, form == NameForm::Long ? HelpDetail::Long : HelpDetail::Short);
            case Action::Version: return version_requested(command_);
            case Action::Count:
                note(slot);
                Writing(*this, slot)->add_occurrence(slot.index);
                return std::nullopt;
            default: return set_flag(slot);
        }
    }

    ARGOT_OUT_OF_LOOP MaybeError on_positional(std::string_view word) {
        positional_seen_ = true;
        const Arg* arg = next_positional();
        if (arg == nullptr) return unexpected_argument(word);
        const std::size_t index = static_cast<std::size_t>(arg - command_.args.data());
        // A positional is this level's own and has no name to be given by
        // twice: stored straight into the match.
        if (arg->is_delimited()) {
            if (auto failure = store_pieces(Slot{this, index}, word)) return failure;
        } else if (auto problem = match_.store(index, arg->type, word)) {
            return invalid_value(*arg, word, *problem);
        }
        if (!arg->is_list()) {
            ++positionals_filled_;
        } else if (arg->trailing) {
            trailing_ = true;
        }
        return std::nullopt;
    }

    // The positional that the next plain word fills, if any.
    const Arg* next_positional() const {
        if (command_.index != nullptr) {
            const auto positions = command_.index->positionals;
            return positionals_filled_ < positions.size() ? &command_.args[positions[positionals_filled_]] : nullptr;
        }
        std::size_t seen = 0;
        for (const Arg& arg : command_.args) {
            if (!arg.is_positional()) continue;
            if (seen++ == positionals_filled_) return &arg;
        }
        return nullptr;
    }

    // Only names this level accepts are offered, its own and the globals
    // from further out: a tip never names what the command lacks, nor what
    // it hides.
    ParseError reject_long(const Token& token) const {
        std::vector<std::string_view> names;
        names.reserve(args_.size());
        std::deque<std::string> negations;  // "no-force": where the views of them point
        const auto take = [&](const Arg& arg) {
            if (arg.long_name.empty() || arg.is_hidden) return;
            names.push_back(arg.long_name);
            if (arg.negatable) names.push_back(negations.emplace_back("no-" + std::string(arg.long_name)));
        };
        for (const Arg& arg : args_) take(arg);
        for (const LevelParser* level = outer_; level != nullptr; level = level->outer_) {
            for (const Arg& arg : level->command_.args) {
                if (arg.global) take(arg);
            }
        }
        const auto outer =
            outer_option([&](const Arg& arg) { return !arg.long_name.empty() && arg.long_name == token.name; },
                         [&](const Arg& arg) { return "--" + std::string(arg.long_name); });
        return unknown_long(token.word, closest_match(token.name, names), outer);
    }

    ParseError reject_letter(const Token& token, std::size_t at) const {
        const std::string_view letter = token.name.substr(at);
        const char first = letter[0];
        const auto outer =
            outer_option([&](const Arg& arg) { return arg.short_name != '\0' && arg.short_name == first; },
                         [&](const Arg& arg) { return std::string("-") + arg.short_name; });
        return unknown_short(token.word, letter.substr(0, utf8_letter_length(letter)),
                             would_take_after_double_dash(token.word), outer);
    }

    // The innermost command further out that declares the option for itself,
    // and the subcommand below it that the words went on to.
    template <class Selects, class NameOf>
    std::optional<OuterOption> outer_option(Selects selects, NameOf name_of) const {
        const LevelParser* below = this;
        for (const LevelParser* level = outer_; level != nullptr; below = level, level = level->outer_) {
            for (const Arg& arg : level->command_.args) {
                if (selects(arg)) return OuterOption{name_of(arg), &level->path_, below->command_.name};
            }
        }
        return std::nullopt;
    }

    // "-5" or "-.5" for a signed or floating number: a value, not an option.
    static bool negative_value_of(const Arg& arg, std::string_view word) {
        return arg.type.takes_negative() && word.size() > 1 && word[0] == '-' &&
               ((word[1] >= '0' && word[1] <= '9') || word[1] == '.');
    }

    // "-5" as the next positional's value, where that takes a signed number
    // and no short option of the command is named by a digit. Asked only of
    // a word no short option took.
    bool negative_positional(std::string_view word) const {
        const Arg* arg = next_positional();
        if (arg == nullptr || !negative_value_of(*arg, word)) return false;
        return std::none_of(command_.args.begin(), command_.args.end(),
                            [](const Arg& a) { return a.short_name >= '0' && a.short_name <= '9'; });
    }

    // "-1" where a positional could hold it: worth the advice to write "-- -1".
    bool would_take_after_double_dash(std::string_view word) const {
        if (!looks_like_negative_number(word)) return false;
        const Arg* arg = next_positional();
        return arg != nullptr && std::holds_alternative<Value>(parse_value(arg->type, word));
    }

    // A value for a level further out counts as given here too.
    void note(const Slot& slot) {
        if (slot.level != this) outer_given_ = true;
    }

    MaybeError set_flag(const Slot& slot) {
        const Writing match(*this, slot);
        if (slot.arg().negatable) {
            note(slot);
            match->set_flag(slot.index, true);
            return std::nullopt;
        }
        if (match->has(slot.index)) return used_twice(slot.arg());
        note(slot);
        match->add_flag(slot.index, true);
        return std::nullopt;
    }

    // The value of an option named without '=': the next word, unless that
    // word reads as an option itself. The joined form ("--name=") is spelled
    // out only for a tip, and offered only where it would be accepted.
    template <class JoinedForm>
    MaybeError store_next_word(const Slot& slot, JoinedForm joined_form) {
        const Arg& arg = slot.arg();
        if (pos_ < words_.size() && (!looks_like_option(words_[pos_]) || negative_value_of(arg, words_[pos_]))) {
            return store(slot, words_[pos_++]);
        }
        if (pos_ == words_.size() && reaching_ != nullptr) {
            awaiting_ = &arg;
            return std::nullopt;
        }
        Tip tip;
        if (pos_ < words_.size()) {
            const std::string_view next = words_[pos_];
            const ParsedValue parsed = parse_value(arg.type, next);
            if (std::holds_alternative<Value>(parsed)) {
                tip = joined_value_tip(next, joined_form());
            } else if (looks_like_negative_number(next)) {
                tip = why_not_value_tip(std::get<ValueProblem>(parsed));
            }
        }
        return value_required(arg, std::move(tip));
    }

    MaybeError store(const Slot& slot, std::string_view word) {
        const Arg& arg = slot.arg();
        if (arg.is_delimited()) return store_pieces(slot, word);
        const Writing match(*this, slot);
        if (!arg.is_list() && match->has(slot.index)) return used_twice(arg);
        if (auto problem = match->store(slot.index, arg.type, word)) return invalid_value(arg, word, *problem);
        note(slot);
        return std::nullopt;
    }

    // Each piece between delimiters is a value of its own, refused by
    // itself; an empty one is a slip (`a,,b`, `a,`), never a value.
    ARGOT_OUT_OF_LOOP MaybeError store_pieces(const Slot& slot, std::string_view word) {
        const Arg& arg = slot.arg();
        const Writing match(*this, slot);
        MaybeError failed;
        each_piece(word, arg.delimiter, [&](std::string_view piece) {
            if (piece.empty()) {
                failed = empty_list_item(arg, word);
            } else if (auto problem = match->store(slot.index, arg.type, piece)) {
                failed = invalid_value(arg, piece, *problem);
            }
            return !failed;
        });
        if (!failed) note(slot);
        return failed;
    }

    const CommandPath& path_;
    const Command& command_;
    const EffectiveArgs args_;
    std::span<const std::string_view> words_;
    std::size_t pos_ = 0;
    Match& match_;
    std::uint32_t depth_;  // this level's in the match
    const Environment& environment_;
    LevelParser* outer_;
    Reaching* reaching_;
    const Arg* awaiting_ = nullptr;
    std::size_t positionals_filled_ = 0;
    bool positional_seen_ = false;
    bool options_ended_ = false;
    bool trailing_ = false;
    bool outer_given_ = false;
};

}  // namespace

std::optional<ParseError> match_words(std::span<const std::string_view> argv, Match& match,
                                      const Environment& environment) {
    const CommandPath path{&match.command()};
    const auto words = argv.empty() ? argv : argv.subspan(1);
    return LevelParser(path, words, match, environment).run();
}

std::optional<Reached> match_before_cursor(std::span<const std::string_view> argv, Match& match) {
    const CommandPath path{&match.command()};
    const auto words = argv.empty() ? argv : argv.subspan(1);
    Reaching reaching;
    // Reading stops before the checks, so no variable is ever asked for.
    const Environment none;
    if (LevelParser(path, words, match, none, nullptr, &reaching).run() || !reaching.found) return std::nullopt;
    return std::move(reaching.reached);
}

Result<Match> parse(const Command& root, std::span<const std::string_view> argv, const Environment& environment) {
    Match match(root);
    if (auto error = match_words(argv, match, environment)) return std::move(*error);
    match.own_words();
    return match;
}

ParseError with_usage(const Command& root, ParseError error) {
    error.usage = render_usage(CommandPath{&root});
    return error;
}

}  // namespace argot
