#include "argot/completion/request.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "argot/completion/context.hpp"
#include "argot/completion/model.hpp"
#include "argot/decl/builtins.hpp"
#include "argot/output/help.hpp"
#include "argot/output/usage.hpp"
#include "argot/parse/check.hpp"
#include "argot/parse/lexer.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/parser.hpp"
#include "argot/text/text.hpp"
#include "argot/text/unicode.hpp"

namespace argot::completion {
namespace {

// How the words gave an argument: `negated` as `--no-<name>`, in conflict
// with nothing.
enum class Given : unsigned char { no, plain, negated };

// One command on the way down, with what the words gave it.
struct Level {
    const Command* command;
    std::vector<Given> given;  // by position among command->args
};

// A word goes on a command line as it is: none that a terminal would act
// on, or that would split it over two lines.
bool shows_as_it_is(std::string_view word) {
    while (!word.empty()) {
        const auto decoded = decode_utf8(word);
        if (!decoded || needs_escape(decoded->code)) return false;
        word.remove_prefix(decoded->length);
    }
    return true;
}

bool conflict_between(const Arg& a, const Arg& b) {
    const auto names = [](const Arg& x, const Arg& y) {
        return std::find(x.conflicts.begin(), x.conflicts.end(), y.id) != x.conflicts.end();
    };
    return names(a, b) || names(b, a);
}

// A group whose members exclude each other, holding both.
bool grouped_apart(const Command& command, const Arg& a, const Arg& b) {
    for (const ArgGroup& group : command.groups) {
        if (group.multiple) continue;
        const auto holds = [&](const Arg& x) {
            return std::find(group.members.begin(), group.members.end(), x.id) != group.members.end();
        };
        if (holds(a) && holds(b)) return true;
    }
    return false;
}

// The candidates being gathered: only those that begin with the word under
// the cursor, and only words that can be shown and typed.
class Gathering {
   public:
    explicit Gathering(std::string_view partial) : partial_(partial) {}

    void offer(std::string word, std::string_view description = {}) {
        if (word.empty() || !word.starts_with(partial_) || !shows_as_it_is(word)) return;
        answer_.candidates.push_back({std::move(word), escape_unquoted(one_line(description))});
    }
    Directives& directives() { return answer_.directives; }
    std::string_view partial() const { return partial_; }
    Answer take() { return std::move(answer_); }

   private:
    std::string_view partial_;
    Answer answer_;
};

// What the program's completers are asked with. The values of the words
// before the cursor are completed from the environment only once one asks:
// until then the match says what the line gave, which is what is offered.
class Asking {
   public:
    Asking(std::span<const std::string_view> before, Match& match, const Environment& environment)
        : before_(before), match_(match), environment_(environment) {}

    // What the argument's completer offers; nothing when it fails. A read
    // of the context that cannot be right is the program's fault, and is
    // not taken for a failure to offer.
    std::vector<Candidate> offers(const Arg& arg, std::string_view partial) {
        try {
            if (arg.completer_takes_words) return arg.completer.with_words(partial, before_);
            const Match& values = filled();
            return arg.completer.with_context(CompletionContext(partial, before_, values, commands_, environment_));
        } catch (const ProgrammingError&) {
            throw;
        } catch (...) {
            return {};
        }
    }

   private:
    const Match& filled() {
        if (commands_.empty()) {
            match_.go_to_depth(0);
            do {
                commands_.push_back(&match_.command());
                complete_leniently(match_, environment_);
            } while (match_.enter_subcommand());
        }
        return match_;
    }

    std::span<const std::string_view> before_;
    Match& match_;
    const Environment& environment_;
    std::vector<const Command*> commands_;  // the levels filled, the root first
};

// The values a word may take for `arg`, after `prefix` ("--name=") when
// the value is joined to its option. `dashes`: a value may begin with '-'
// (a positional's may only after "--": before it, the parser reads the word
// as options and refuses it).
void offer_values(Gathering& gathering, const Arg& arg, Asking& asking, std::string_view prefix = {},
                  bool dashes = true) {
    if (arg.is_hidden) return;  // as help shows nothing of it
    std::string_view partial = gathering.partial().substr(std::min(prefix.size(), gathering.partial().size()));
    // A delimited list's word completes its last piece: "amd64,ar" offers "amd64,arm".
    std::string before_piece(prefix);
    if (const std::size_t cut = arg.is_delimited() ? partial.rfind(arg.delimiter) : std::string_view::npos;
        cut != std::string_view::npos) {
        before_piece += partial.substr(0, cut + 1);
        partial.remove_prefix(cut + 1);
        prefix = before_piece;
    }
    const auto takes = [&](std::string_view word) {
        // A piece holding the delimiter would be read as two.
        return (dashes || !prefix.empty() || !word.starts_with('-')) && !(arg.is_delimited() && word.find(arg.delimiter) != word.npos);
    };
    if (arg.has_completer()) {
        for (Candidate& candidate : asking.offers(arg, partial)) {
            if (takes(candidate.word)) gathering.offer(std::string(prefix) + candidate.word, candidate.description);
        }
        gathering.directives().keep_order = true;
        return;
    }
    switch (kind_of(arg)) {
        case ValueKind::Words:
            for (const std::string_view word : arg.type.words) {
                if (takes(word)) gathering.offer(std::string(prefix) + std::string(word));
            }
            gathering.directives().keep_order = true;
            return;
        case ValueKind::Path: gathering.directives().files = true; return;
        case ValueKind::Directory: gathering.directives().directories = true; return;
        case ValueKind::Executable: gathering.directives().commands = true; return;
        case ValueKind::Nothing: gathering.directives().no_files = true; return;
        case ValueKind::Text:
        case ValueKind::None: return;
    }
}

class Completing {
   public:
    Completing(const Reached& reached, Match& match, Asking& asking, Gathering& gathering)
        : reached_(reached), asking_(asking), gathering_(gathering) {
        levels_of(match);
    }

    void run() {
        const Command& here = *reached_.commands.back();
        if (reached_.naming_help) return offer_subcommands(here, false);
        if (reached_.awaiting != nullptr) return offer_values(gathering_, *reached_.awaiting, asking_);
        const std::string_view partial = gathering_.partial();
        if (!reached_.options_ended && partial.starts_with('-')) {
            const Token token = lex(partial);
            if (token.kind == TokenKind::Long && token.value) return offer_joined_value(token.name);
            return offer_options();
        }
        if (here.has_subcommands() && !reached_.positional_seen) return offer_subcommands(here, true);
        if (const Arg* positional = next_positional(here)) {
            return offer_values(gathering_, *positional, asking_, {}, reached_.options_ended);
        }
        if (!reached_.options_ended) offer_options();
    }

   private:
    void levels_of(Match& match) {
        for (std::size_t depth = 0; depth < reached_.commands.size(); ++depth) {
            Level level{reached_.commands[depth], std::vector<Given>(reached_.commands[depth]->args.size())};
            // `help` names commands that have no match of their own.
            const bool matched = depth == 0 || match.enter_subcommand();
            for (std::size_t i = 0; matched && i < level.given.size(); ++i) {
                if (!match.has(i)) continue;
                level.given[i] = level.command->args[i].negatable && match.negated(i) ? Given::negated : Given::plain;
            }
            levels_.push_back(std::move(level));
        }
    }

    const Arg* next_positional(const Command& command) const {
        std::size_t seen = 0;
        for (const Arg& arg : command.args) {
            if (!arg.is_positional()) continue;
            if (seen++ == reached_.positionals_filled) return &arg;
        }
        return nullptr;
    }

    void offer_subcommands(const Command& command, bool with_help) {
        for (const Command* sub : effective_subcommands(command)) {
            if (sub == nullptr || sub->hidden || (!with_help && is_help_subcommand(*sub))) continue;
            gathering_.offer(std::string(sub->name), sub->about);
            for (const std::string_view alias : sub->visible_aliases) gathering_.offer(std::string(alias), sub->about);
        }
    }

    // Where each option that the command accepts and help shows is declared:
    // its own first, then the globals of the commands above that no name of
    // its own hides, innermost first.
    template <class Visit>
    void each_option(Visit visit) const {
        const Level& here = levels_.back();
        for (const Arg& arg : effective_args(*here.command)) {
            if (!arg.is_positional() && !arg.is_hidden) visit(here, arg);
        }
        for (std::size_t depth = levels_.size() - 1; depth-- > 0;) {
            for (const Arg& arg : levels_[depth].command->args) {
                if (arg.global && !arg.is_positional() && !arg.is_hidden && !hidden_below(arg, depth)) {
                    visit(levels_[depth], arg);
                }
            }
        }
    }

    // A name that a command further down declares as well is its own there.
    bool hidden_below(const Arg& global, std::size_t depth) const {
        for (std::size_t below = depth + 1; below < levels_.size(); ++below) {
            for (const Arg& arg : effective_args(*levels_[below].command)) {
                const bool same_long = !global.long_name.empty() && arg.long_name == global.long_name;
                const bool same_short = global.short_name != '\0' && arg.short_name == global.short_name;
                if (same_long || same_short) return true;
            }
        }
        return false;
    }

    // Which forms of `arg` may still be given: not one given already unless
    // it repeats, none in conflict with one given. A negatable flag takes
    // either form again, the last one winning: the form opposite to the last
    // one given is offered.
    struct Forms {
        bool plain = true;
        bool negated = true;
    };
    static Forms forms_left(const Level& level, const Arg& arg) {
        const auto args = level.command->args;
        Forms forms{true, arg.negatable};
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (level.given[i] == Given::no) continue;
            if (&args[i] == &arg) {
                if (arg.negatable) {
                    (level.given[i] == Given::negated ? forms.negated : forms.plain) = false;
                } else if (!arg.is_list() && !arg.is_counted()) {
                    return {false, false};
                }
                continue;
            }
            if (level.given[i] == Given::negated) continue;
            if (conflict_between(arg, args[i]) || grouped_apart(*level.command, arg, args[i])) return {false, false};
        }
        return forms;
    }

    void offer_options() {
        each_option([&](const Level& level, const Arg& arg) {
            const Forms forms = forms_left(level, arg);
            const std::string about = arg_description(arg);
            if (forms.plain && !arg.long_name.empty()) gathering_.offer(usage::name(arg, NameForm::Long), about);
            if (forms.negated) gathering_.offer(usage::name(arg, NameForm::Negated));
            if (forms.plain && arg.short_name != '\0') gathering_.offer(usage::name(arg, NameForm::Short), about);
        });
    }

    // "--name=par": the values of --name, each written after "--name=".
    void offer_joined_value(std::string_view name) {
        const Arg* found = nullptr;
        each_option([&](const Level&, const Arg& arg) {
            if (found == nullptr && arg.long_name == name && arg.takes_value()) found = &arg;
        });
        if (found == nullptr) return;
        const std::string prefix = "--" + std::string(name) + "=";
        offer_values(gathering_, *found, asking_, prefix);
    }

    const Reached& reached_;
    Asking& asking_;
    Gathering& gathering_;
    std::vector<Level> levels_;
};

// "...": a backslash escapes only $ ` " \\ and a line break. From just
// after the opening quote; where reading goes on.
std::size_t unquote_double(std::string_view typed, std::size_t i, std::string& out) {
    constexpr std::string_view escapable = "$`\"\\\n";
    for (; i < typed.size() && typed[i] != '"'; ++i) {
        if (typed[i] == '\\' && i + 1 < typed.size() && escapable.find(typed[i + 1]) != std::string_view::npos) ++i;
        out += typed[i];
    }
    return i + 1;
}

// $'...', as bash's %q writes a word holding controls: \n, \t, \xHH,
// octal \NNN and the like. From just after the opening quote.
std::size_t unquote_ansi_c(std::string_view typed, std::size_t i, std::string& out) {
    constexpr std::string_view letters = "abefnrtv";
    constexpr std::string_view codes = "\a\b\x1b\f\n\r\t\v";
    const auto digits = [&](std::size_t at, std::size_t most, int base) {
        unsigned value = 0;
        std::size_t n = 0;
        for (; n < most && at + n < typed.size(); ++n) {
            const char d = typed[at + n];
            const int v = d >= '0' && d <= '9'                                         ? d - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(d)) ? (std::tolower(d) - 'a' + 10)
                                                                                       : -1;
            if (v < 0 || v >= base) break;
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(v);
        }
        return std::pair{static_cast<char>(value), n};
    };
    while (i < typed.size() && typed[i] != '\'') {
        const char c = typed[i++];
        if (c != '\\' || i == typed.size()) {
            out += c;
            continue;
        }
        const char e = typed[i++];
        if (const std::size_t at = letters.find(e); at != std::string_view::npos) {
            out += codes[at];
        } else if (e == 'x') {
            const auto [value, n] = digits(i, 2, 16);
            if (n == 0)
                out += "\\x";
            else
                out += value;
            i += n;
        } else if (e >= '0' && e <= '7') {
            const auto [value, n] = digits(i - 1, 3, 8);
            out += value;
            i += n - 1;
        } else {
            out += e;  // \\ \' \" and any other
        }
    }
    return i + 1;
}

}  // namespace

Answer answer(const Command& root, std::span<const std::string_view> words, const Environment& environment) {
    const std::string_view partial = words.empty() ? std::string_view() : words.back();
    const auto before = words.empty() ? words : words.first(words.size() - 1);
    // The parser takes the program's name first, and skips it.
    std::vector<std::string_view> line;
    line.reserve(words.size());
    line.push_back(root.name);
    line.insert(line.end(), before.begin(), before.end());
    Match match(root);
    const std::optional<Reached> reached = match_before_cursor(line, match);
    Gathering gathering(partial);
    Asking asking(before, match, environment);
    if (reached && !reached->commands.empty()) Completing(*reached, match, asking, gathering).run();
    return gathering.take();
}

Answer answer(const Command& root, std::initializer_list<std::string_view> words, const Environment& environment) {
    return answer(root, std::span<const std::string_view>(words.begin(), words.size()), environment);
}

std::string render_answer(const Answer& answer) {
    std::string out;
    const Directives& d = answer.directives;
    const std::pair<bool, std::string_view> directives[] = {{d.files, "files"},       {d.directories, "dirs"},
                                                            {d.commands, "commands"}, {d.no_files, "nofiles"},
                                                            {d.no_space, "nospace"},  {d.keep_order, "keep-order"}};
    for (const auto& [set, word] : directives) {
        if (!set) continue;
        if (!out.empty()) out += ' ';
        out += word;
    }
    out += '\n';
    for (const Candidate& candidate : answer.candidates) {
        out += candidate.word;
        if (!candidate.description.empty()) out += '\t' + candidate.description;
        out += '\n';
    }
    return out;
}

std::string unquote_bash(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    std::size_t i = 0;
    while (i < typed.size()) {
        const char c = typed[i++];
        if (c == '\\') {
            if (i < typed.size()) out += typed[i++];
        } else if (c == '\'') {
            const std::size_t end = std::min(typed.find('\'', i), typed.size());
            out.append(typed.substr(i, end - i));
            i = end + 1;
        } else if (c == '"') {
            i = unquote_double(typed, i, out);
        } else if (c == '$' && i < typed.size() && typed[i] == '\'') {
            i = unquote_ansi_c(typed, i + 1, out);
        } else {
            out += c;
        }
    }
    return out;
}

std::string answer_request(const Command& root, Shell shell, std::span<const std::string_view> words,
                           const Environment& environment) {
    if (shell != Shell::Bash) return render_answer(answer(root, words, environment));
    std::vector<std::string> unquoted;
    unquoted.reserve(words.size());
    for (const std::string_view word : words) unquoted.push_back(unquote_bash(word));
    const std::vector<std::string_view> views(unquoted.begin(), unquoted.end());
    return render_answer(answer(root, views, environment));
}

std::string request_variable(std::string_view program) {
    std::string name;
    for (const char c : program) {
        const auto byte = static_cast<unsigned char>(c);
        name += std::isalnum(byte) != 0 && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    return name + "_COMPLETE";
}

std::optional<Shell> requesting_shell(std::string_view value) {
    return shell_named(value);
}

}  // namespace argot::completion
