/*
 * Parses an argument vector one command level at a time. A LevelParser takes the words of its
 * command, has each lexed, and sends it to the handler for long options, short clusters or plain
 * words, all of which put values into match_ by way of store() or set_flag(). When a plain word
 * names a subcommand, a nested LevelParser gets all the remaining words and its match is hung
 * under the parent's. Once the words are used up, finish() checks the level as a whole and then
 * fills in defaults. Errors, help and version all leave by the same route, as a ParseError that
 * stops the parse at once.
 */
#include "argot/parser.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "argot/help.hpp"
#include "argot/lexer.hpp"
#include "argot/suggest.hpp"
#include "argot/text.hpp"

namespace argot {
namespace {

using MaybeError = std::optional<ParseError>;

std::string quoted(std::string_view word) {
    return quote_word(word);
}

// Hidden subcommands are found too. The first match in declared order wins, and null means that
// none matches.
const Command* find_subcommand(const Command& command, std::string_view word) {
    for (const Command* sub : command.subcommands) {
        if (sub->name == word) return sub;
        if (std::find(sub->aliases.begin(), sub->aliases.end(), word) != sub->aliases.end()) return sub;
    }
    return nullptr;
}

// Hidden subcommands are left out of the candidates, so a near miss does not reveal them. `help`
// is a candidate at each level. The tip is empty when nothing is close.
std::string similar_subcommand_tip(const Command& command, std::string_view word) {
    std::vector<std::string_view> names;
    names.reserve(command.subcommands.size() + 1);
    for (const Command* sub : command.subcommands) {
        if (!sub->hidden) names.push_back(sub->name);
    }
    names.push_back(help_subcommand_name);
    const auto similar = closest_match(word, names);
    return similar ? "a similar subcommand exists: '" + std::string(*similar) + "'" : std::string();
}

ParseError unrecognized_subcommand(const CommandPath& path, std::string_view word) {
    return ParseError{ErrorKind::InvalidSubcommand, "unrecognized subcommand " + quoted(word), render_usage(path),
                      similar_subcommand_tip(*path.command, word)};
}

// The `help` entry that every command with subcommands lists, so that
// `help help` has a help of its own to show.
constexpr Arg help_entry_args[] = {
    Arg::positional("command").with_action(Action::Append).with_help("Print help for the subcommand(s)")};
constexpr Command help_entry{.name = help_subcommand_name, .about = help_subcommand_about, .args = help_entry_args};

// `help a b`: the help of the command that the words name below `at`.
ParseError help_of(const CommandPath& at, std::span<const std::string_view> names) {
    // Each call uses up one name, and the help shown is that of the command reached when none is
    // left: `help a b` goes to a, then to b, then shows b.
    if (names.empty()) return help_display(ErrorKind::DisplayHelp, at);
    const Command* sub = find_subcommand(*at.command, names.front());
    // A declared subcommand called `help` takes precedence, as this is tried only when the search
    // found none. The built-in entry has no subcommands, so `help help x` ends as an unrecognized
    // subcommand.
    if (sub == nullptr && names.front() == help_subcommand_name && at.command->has_subcommands()) sub = &help_entry;
    if (sub == nullptr) return unrecognized_subcommand(at, names.front());
    // The child points back to `at`, which lives in the caller's frame until the recursion
    // returns, so the help can show the whole path.
    const CommandPath child{sub, &at};
    return help_of(child, names.subspan(1));
}

// Parses the words that belong to one command level, descending into a
// subcommand when one is named.
class LevelParser {
   public:
    // match_ is built from command_, so command_ must stay declared before it. `path` is kept by
    // reference and must outlive the parser.
    LevelParser(const CommandPath& path, std::span<const std::string_view> words)
        : path_(path), command_(*path.command), words_(words), match_(command_) {}

    Result<Match> run() {
        while (pos_ < words_.size()) {
            const std::string_view word = words_[pos_++];
            // From here on words bypass the lexer and the subcommand search, so "-x", "--help" or
            // a subcommand's name is a plain value.
            if (trailing_ || options_ended_) {
                if (auto error = on_positional(word)) return std::move(*error);
                continue;
            }
            const Token token = lex(word);
            MaybeError error;
            switch (token.kind) {
                case TokenKind::EndOfOptions: options_ended_ = true; break;
                case TokenKind::Long: error = on_long(token); break;
                case TokenKind::Short: error = on_short(token); break;
                case TokenKind::Plain:
                    // The order decides what a plain word means: a declared subcommand first, then
                    // the built-in `help`, then a positional. Only when no positional is left to
                    // take it is the word reported as an unknown subcommand rather than an
                    // unexpected argument.
                    if (expects_subcommand()) {
                        if (const Command* sub = find_subcommand(command_, word)) return descend(*sub);
                        if (word == help_subcommand_name) return help_of(path_, words_.subspan(pos_));
                        if (next_positional() == nullptr) return unrecognized_subcommand(path_, word);
                    }
                    error = on_positional(word);
                    break;
            }
            if (error) return std::move(*error);
        }
        // Checked after the words, not before: "--" alone gives the command nothing either.
        if (command_.help_when_no_args && nothing_given()) {
            return help_display(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, path_);
        }
        if (auto error = finish()) return std::move(*error);
        return std::move(match_);
    }

   private:
    // Must be asked before finish(), since fill_absent() adds values for flags and defaults, after
    // which has() no longer means "given".
    bool nothing_given() const {
        for (std::size_t i = 0; i < command_.args.size(); ++i) {
            if (match_.has(i)) return false;
        }
        return true;
    }

    // After the first positional, a word equal to a subcommand's name is just another positional.
    bool expects_subcommand() const { return command_.has_subcommands() && !positional_seen_; }

    ParseError error(ErrorKind kind, std::string message, std::string tip = {}) const {
        return ParseError{kind, std::move(message), render_usage(path_), std::move(tip)};
    }

    // The rest of the words belong to the subcommand.
    Result<Match> descend(const Command& sub) {
        // The nested parser looks up options in the subcommand alone, so this command's own
        // options must come before the subcommand's name. `child` stays on this frame while that
        // parser runs.
        const CommandPath child{&sub, &path_};
        Result<Match> inner = LevelParser(child, words_.subspan(pos_)).run();
        if (!inner) return std::move(inner).error();
        // Recorded under the declared name even if an alias was typed, and before finish(), which
        // checks that a required subcommand is there. The subcommand's errors have already
        // returned, so they are reported ahead of this level's.
        match_.set_subcommand(sub.name, std::move(inner).value());
        if (auto error = finish()) return std::move(*error);
        return std::move(match_);
    }

    MaybeError on_long(const Token& token) {
        // Help is tested before the declared arguments and works whatever else is wrong later on
        // the line. `--version` is built in only where the command has a version; elsewhere it is
        // looked up like any other name.
        if (token.name == "help") return help_display(ErrorKind::DisplayHelp, path_);
        if (token.name == "version" && !command_.version.empty()) {
            return ParseError{ErrorKind::DisplayVersion, render_version(command_)};
        }
        const auto index = find_arg([&](const Arg& a) { return !a.long_name.empty() && a.long_name == token.name; });
        if (!index) return unknown_long(token);
        const Arg& arg = command_.args[*index];
        if (!arg.takes_value()) {
            // A flag takes no value, so `--verbose=1` is an error rather than having its value
            // dropped.
            if (token.value) {
                return error(ErrorKind::TooManyValues, "unexpected value " + quoted(*token.value) + " for '--" +
                                                           std::string(arg.long_name) +
                                                           "' found; no more were expected");
            }
            return set_flag(*index);
        }
        if (token.value) return store(*index, *token.value);
        return store_next_word(*index, [&] { return "--" + std::string(arg.long_name) + "="; });
    }

    MaybeError on_short(const Token& token) {
        const std::string_view cluster = token.name;
        // Letters are read left to right until one takes a value, which claims the rest of the
        // cluster. With a flag v and an option o, `-vo5` sets v and gives o the value 5, while
        // `-oh` gives o the value h and shows no help.
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            const char letter = cluster[k];
            if (letter == 'h') return help_display(ErrorKind::DisplayHelp, path_);
            if (letter == 'V' && !command_.version.empty()) {
                return ParseError{ErrorKind::DisplayVersion, render_version(command_)};
            }
            const auto index = find_arg([&](const Arg& a) { return a.short_name != '\0' && a.short_name == letter; });
            if (!index) return unknown_short(token, k);
            if (!command_.args[*index].takes_value()) {
                if (auto failure = set_flag(*index)) return failure;
                continue;
            }
            std::string_view rest = cluster.substr(k + 1);
            // Taken before the '=' is removed, so that `-o=` stores an empty value instead of
            // consuming the next word.
            const bool joined = !rest.empty();
            if (rest.starts_with('=')) rest.remove_prefix(1);
            if (joined) return store(*index, rest);
            return store_next_word(*index, [&] { return std::string("-") + letter; });
        }
        return std::nullopt;
    }

    MaybeError on_positional(std::string_view word) {
        positional_seen_ = true;
        const auto index = next_positional();
        if (index == nullptr)
            return error(ErrorKind::UnknownArgument, "unexpected argument " + quoted(word) + " found");
        // `index` is a pointer into command_.args; its distance from the start is the position by
        // which match_ knows the argument.
        const std::size_t arg_index = static_cast<std::size_t>(index - command_.args.data());
        if (auto failure = store(arg_index, word)) return failure;
        // A list is never counted as filled, so it stays the current positional and receives each
        // later plain word. A trailing list closes the options only once its first word is stored:
        // in `-v cmd -x`, -v is still an option and -x goes to the list.
        if (!index->is_list()) {
            ++positionals_filled_;
        } else if (index->trailing) {
            trailing_ = true;
        }
        return std::nullopt;
    }

    // The positional that the next plain word fills, if any.
    const Arg* next_positional() const {
        // Options are passed over in the count. With --out, src and dst declared and one
        // positional filled, src is number 0 and dst number 1, so dst is returned.
        std::size_t seen = 0;
        for (const Arg& arg : command_.args) {
            if (!arg.is_positional()) continue;
            if (seen++ == positionals_filled_) return &arg;
        }
        return nullptr;
    }

    template <class Pred>
    std::optional<std::size_t> find_arg(Pred pred) const {
        // The position returned serves both command_.args and match_, which share one numbering.
        const auto& args = command_.args;
        const auto found = std::find_if(args.begin(), args.end(), pred);
        if (found == args.end()) return std::nullopt;
        return static_cast<std::size_t>(found - args.begin());
    }

    MaybeError unknown_long(const Token& token) {
        std::vector<std::string_view> names;
        for (const Arg& arg : command_.args) {
            if (!arg.long_name.empty()) names.push_back(arg.long_name);
        }
        // The built-in names are offered under the same conditions as on_long() accepts them.
        names.push_back("help");
        if (!command_.version.empty()) names.push_back("version");
        const auto similar = closest_match(token.name, names);
        std::string tip;
        if (similar) tip = "a similar argument exists: '--" + std::string(*similar) + "'";
        return error(ErrorKind::UnknownArgument, "unexpected argument " + quoted(token.word) + " found", tip);
    }

    MaybeError unknown_short(const Token& token, std::size_t at) {
        std::string_view letter = token.name.substr(at);
        // The cluster is scanned by bytes, but the message must show a whole character, so the
        // UTF-8 continuation bytes (10xxxxxx) are taken along: for é, bytes C3 A9, length goes
        // from 1 to 2.
        std::size_t length = 1;
        while (length < letter.size() && (static_cast<unsigned char>(letter[length]) & 0xC0) == 0x80) ++length;
        letter = letter.substr(0, length);
        std::string tip;
        // A word such as `-5` was probably meant as a number, so the tip shows it after "--",
        // where it is read as a value.
        if (looks_like_negative_number(token.word)) {
            tip = "to pass " + quoted(token.word) + " as a value, use " + quote_word(token.word, "-- ");
        }
        return error(ErrorKind::UnknownArgument, "unexpected argument " + quote_word(letter, "-") + " found", tip);
    }

    MaybeError set_flag(std::size_t index) {
        // Flags left out are recorded only by fill_absent(), so while words are being read an
        // entry means that the flag was already given.
        if (match_.has(index)) return used_twice(command_.args[index]);
        match_.add(index, Value{true});
        return std::nullopt;
    }

    // The value of an option named without '=': the next word, unless that
    // word reads as an option itself. The joined form ("--name=") is spelled
    // out only for the tip of an error.
    template <class JoinedForm>
    MaybeError store_next_word(std::size_t index, JoinedForm joined_form) {
        // pos_ moves only when the word is taken; on refusal the word is still there to be quoted
        // in the tip.
        if (pos_ < words_.size() && !looks_like_option(words_[pos_])) return store(index, words_[pos_++]);
        std::string tip;
        if (pos_ < words_.size()) {
            const std::string_view next = words_[pos_];
            tip = "to pass " + quoted(next) + " as the value, use " + quote_word(next, joined_form());
        }
        return error(ErrorKind::InvalidValue,
                     "a value is required for '" + arg_display(command_.args[index]) + "' but none was supplied", tip);
    }

    // Typed words, joined values and defaults all pass through here, so all are parsed by the
    // argument's type. Only a list may hold more than one value, and a repeat is refused before
    // its text is looked at.
    MaybeError store(std::size_t index, std::string_view word) {
        const Arg& arg = command_.args[index];
        if (!arg.is_list() && match_.has(index)) return used_twice(arg);
        ParsedValue parsed = parse_value(arg.type, word);
        if (auto* problem = std::get_if<ValueProblem>(&parsed)) {
            // This message leaves out the word, unlike the one below, as its bytes are not valid
            // text to print.
            if (problem->kind == ErrorKind::InvalidUtf8) {
                return error(ErrorKind::InvalidUtf8,
                             "invalid UTF-8 was detected in the value for '" + arg_display(arg) + "'");
            }
            return error(problem->kind,
                         "invalid value " + quoted(word) + " for '" + arg_display(arg) + "': " + problem->reason,
                         std::move(problem->tip));
        }
        match_.add(index, std::get<Value>(std::move(parsed)));
        return std::nullopt;
    }

    ParseError used_twice(const Arg& arg) const {
        return error(ErrorKind::ArgumentConflict,
                     "the argument '" + arg_display(arg) + "' cannot be used multiple times");
    }

    // The order matters. The checks rely on has() meaning "given on the line", so defaults come
    // last: filled in earlier, a mere default could conflict with an option the user typed, and
    // each flag would count towards its group.
    MaybeError finish() {
        if (command_.subcommand_required && !match_.subcommand_name()) return missing_subcommand();
        if (auto failure = check_conflicts()) return failure;
        if (auto failure = check_required()) return failure;
        if (auto failure = check_groups()) return failure;
        return fill_absent();
    }

    ParseError missing_subcommand() const {
        std::string names;
        for (const Command* sub : command_.subcommands) {
            if (sub->hidden) continue;
            names += names.empty() ? "" : ", ";
            names += sub->name;
        }
        return error(ErrorKind::MissingSubcommand, "'" + path_name(path_) +
                                                       "' requires a subcommand but one was not provided\n"
                                                       "  [subcommands: " +
                                                       names + "]");
    }

    // It is enough for one of two arguments to name the other, because the list of each given
    // argument is gone through.
    MaybeError check_conflicts() const {
        for (std::size_t i = 0; i < command_.args.size(); ++i) {
            if (!match_.has(i)) continue;
            for (std::string_view other : command_.args[i].conflicts) {
                // Skipped because an empty name would match an argument whose id is empty.
                if (other.empty()) continue;
                const auto j = find_arg([&](const Arg& a) { return a.id == other; });
                if (j && match_.has(*j)) {
                    return error(ErrorKind::ArgumentConflict, "the argument '" + arg_display(command_.args[i]) +
                                                                  "' cannot be used with '" +
                                                                  arg_display(command_.args[*j]) + "'");
                }
            }
        }
        return std::nullopt;
    }

    MaybeError check_required() const {
        // All missing arguments are gathered into one error, a line for each. A required argument
        // with a default is not missing, though its value is not in the match yet.
        std::string missing;
        for (std::size_t i = 0; i < command_.args.size(); ++i) {
            const Arg& arg = command_.args[i];
            if (arg.required && !arg.default_value && !match_.has(i)) missing += "\n  " + arg_display(arg);
        }
        if (missing.empty()) return std::nullopt;
        return error(ErrorKind::MissingRequiredArgument,
                     "the following required arguments were not provided:" + missing);
    }

    // A required group needs at least one member given and a group without `multiple` allows at
    // most one, so the two together mean exactly one.
    MaybeError check_groups() const {
        for (const ArgGroup& group : command_.groups) {
            // Most groups only name their members; counting them would cost
            // every parse a lookup per member for nothing.
            if (!group.required && group.multiple) continue;
            std::size_t given = 0;
            for (std::string_view id : group.members) {
                const auto index = find_arg([&](const Arg& a) { return a.id == id; });
                // An id that matches no argument counts as not given.
                given += index && match_.has(*index) ? 1 : 0;
            }
            if (group.required && given == 0) {
                return error(ErrorKind::MissingRequiredArgument,
                             "the following required arguments were not provided:" + members_of(group));
            }
            if (!group.multiple && given > 1) {
                return error(ErrorKind::ArgumentConflict,
                             "only one of these arguments may be used:" + members_of(group));
            }
        }
        return std::nullopt;
    }

    // Built only for an error: every command with fields has a group, and
    // naming its members on each parse cost most of a parse's allocations.
    std::string members_of(const ArgGroup& group) const {
        std::string members;
        for (std::string_view id : group.members) {
            const auto index = find_arg([&](const Arg& a) { return a.id == id; });
            if (index) members += "\n  " + arg_display(command_.args[*index]);
        }
        return members;
    }

    // Flags record false and defaults apply as if given, so a consumer finds
    // a value for every flag and every argument with a default.
    MaybeError fill_absent() {
        for (std::size_t i = 0; i < command_.args.size(); ++i) {
            const Arg& arg = command_.args[i];
            // What the line gave stays untouched. An absent argument that takes a value but has no
            // default gets no entry, which is how a consumer can tell that it was left out.
            if (match_.has(i)) continue;
            if (!arg.takes_value()) {
                match_.add(i, Value{false});
            } else if (arg.default_value) {
                // A default is text parsed like a typed word, so one that does not suit the type
                // fails the parse with the same error.
                if (auto failure = store(i, *arg.default_value)) return failure;
            }
        }
        return std::nullopt;
    }

    // Belongs to the caller, parse() or descend(), and links up to the root for usage and help
    // texts.
    const CommandPath& path_;
    const Command& command_;
    std::span<const std::string_view> words_;
    // The next unread word. run() steps past a word before handling it, so the handlers find here
    // the one that follows.
    std::size_t pos_ = 0;
    Match match_;
    // Counts single-valued positionals only; next_positional() uses it as the place of the next
    // one.
    std::size_t positionals_filled_ = 0;
    bool positional_seen_ = false;
    bool options_ended_ = false;
    bool trailing_ = false;
};

}  // namespace

Result<Match> parse(const Command& root, std::span<const std::string_view> argv) {
    const CommandPath path{&root};
    // subspan(1) needs at least one word, so an empty vector is passed on as it is. It parses like
    // a line with the program's name alone, and the checks for required arguments still apply.
    const auto words = argv.empty() ? argv : argv.subspan(1);
    return LevelParser(path, words).run();
}

ParseError with_usage(const Command& root, ParseError error) {
    error.usage = render_usage(CommandPath{&root});
    return error;
}

}  // namespace argot
