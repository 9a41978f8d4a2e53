/*
 * Flattens a tree of commands into numbered nodes and lookup rows from which completion scripts
 * are written. build_model starts a depth-first walk that gives each command an id equal to its
 * index in the node list, collects its options and positionals, and then links the words of its
 * subcommands to their ids. Child and choice rows are derived once the walk is over, since they
 * read the finished nodes. Option keys join a node id to an option name, and marks refer to
 * options by those keys. The remaining functions turn kinds into letters and use these letters to
 * cut a script's text down to what a model needs.
 */
#include "argot/completion/model.hpp"

#include <algorithm>

#include "argot/decl/builtins.hpp"
#include "argot/output/help.hpp"
#include "argot/output/usage.hpp"

namespace argot::completion {
namespace {

// ---- built-ins ---------------------------------------------------------------

// The parser's own `help` subcommand, where the engine's one rule of
// reachability says it answers (argot/builtins.hpp). The built-in flags need
// nothing here: they come with the command's effective arguments.
std::optional<HelpSubcommand> help_subcommand_of(const Command& command) {
    // The result is stored apart from the node's words and offers, because this subcommand gets no
    // node of its own and so has no id to link to.
    if (!offers_help_subcommand(command)) return std::nullopt;
    return HelpSubcommand{std::string(help_subcommand_name), std::string(help_subcommand_about)};
}

}  // namespace

// ---- arguments ---------------------------------------------------------------

ValueKind kind_of(const Arg& arg) {
    // Decides in three steps: an argument without a value is None whatever else it declares, then
    // the argument's own completion setting wins, and only ByType leaves the choice to the value's
    // type. A type that accepts any word ends as Text.
    if (!arg.takes_value()) return ValueKind::None;
    switch (arg.completion) {
        case Complete::Files: return ValueKind::Path;
        case Complete::Directories: return ValueKind::Directory;
        case Complete::Executables: return ValueKind::Executable;
        case Complete::Nothing: return ValueKind::Nothing;
        case Complete::ByType: break;
    }
    switch (arg.type.completion) {
        case ValueCompletion::Path: return ValueKind::Path;
        case ValueCompletion::Words: return ValueKind::Words;
        case ValueCompletion::AnyWord: break;
    }
    return ValueKind::Text;
}

namespace {

bool has_control(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would compare below 0x20.
        // Without the cast, words with UTF-8 letters would count as holding control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// A word holding a control character is left out: no shell can show it in a
// list as it is, and changed it would no longer be a word the parser takes.
// So is one holding a delimited list's delimiter, which it would read as two.
std::vector<std::string> words_of(const Arg& arg) {
    std::vector<std::string> out;
    if (arg.type.completion != ValueCompletion::Words) return out;
    for (std::string_view word : arg.type.words) {
        // With the delimiter `,` the word `a,b` is dropped, while an argument that is not
        // delimited keeps it.
        if (has_control(word) || (arg.is_delimited() && word.find(arg.delimiter) != word.npos)) continue;
        out.emplace_back(word);
    }
    return out;
}

template <typename Ids>
bool names(const Ids& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Given together, the parse refuses them: a conflict either way, or a group
// of the command that takes only one of its members.
bool conflicts(const Command& command, const Arg& a, const Arg& b) {
    // A conflict declared on one side is enough, so the answer is the same with a and b swapped.
    // options_of relies on this to record it on both options.
    if (names(a.conflicts, b.id) || names(b.conflicts, a.id)) return true;
    return std::any_of(command.groups.begin(), command.groups.end(), [&](const ArgGroup& group) {
        return !group.multiple && names(group.members, a.id) && names(group.members, b.id);
    });
}

// `--no-force` beside `--force`: either may follow the other, the last one
// winning, so each has a key of its own and marks only that.
void add_negation(std::vector<Option>& out, std::vector<const Arg*>& args, NodeId node) {
    // Must run right after the flag and its argument were appended, as both are read from the back
    // of their lists. The reference is used up before the push_back below, which may move the
    // vector's storage and leave it dangling.
    const Option& flag = out.back();
    Option negation;
    negation.long_name = usage::name(*args.back(), NameForm::Negated);
    negation.global = flag.global;
    negation.key = std::to_string(node) + negation.long_name;
    negation.marks = {negation.key};
    out.push_back(std::move(negation));
    // The null also keeps `args` in step with `out`, index by index.
    args.push_back(nullptr);  // sets back: in conflict with nothing
}

// Works in two passes: the first builds every option with its key, the second links those in
// conflict. They cannot be merged, because an option may conflict with one declared after it,
// whose key does not exist yet.
std::vector<Option> options_of(const Command& command, NodeId node) {
    std::vector<Option> out;
    std::vector<const Arg*> args;  // beside `out`: whose conflicts to read
    for (const Arg& arg : effective_args(command)) {
        if (arg.is_positional() || arg.is_hidden) continue;
        Option option;
        if (!arg.long_name.empty()) option.long_name = usage::name(arg, NameForm::Long);
        if (arg.short_name != '\0') option.short_name = usage::name(arg, NameForm::Short);
        option.ends_parse = arg.ends_parse();
        option.kind = kind_of(arg);
        option.repeatable = arg.is_list() || arg.is_counted();
        option.global = arg.global;
        // As help describes the argument.
        option.about = one_line(arg_description(arg));
        option.value_name = value_name_of(arg);
        option.words = words_of(arg);
        option.delimiter = arg.delimiter;
        // names() puts the long name first, so `--force`/`-f` at node 3 gets the key `3--force`,
        // and an option with only `-f` gets `3-f`. At least one name is required here, as front()
        // on an empty vector is undefined.
        option.key = std::to_string(node) + option.names().front();
        // A repeatable option does not mark its own key, though it can still mark those of options
        // it conflicts with.
        if (!option.repeatable) option.marks.push_back(option.key);
        out.push_back(std::move(option));
        args.push_back(&arg);
        if (arg.negatable) add_negation(out, args, node);
    }
    // Both orders of each pair are visited, so each side records the other. If `--json` and
    // `--yaml` conflict at node 2 and neither repeats, `--json` marks `2--json` and `2--yaml` and
    // excludes `--yaml`, and `--yaml` gets the mirror image.
    for (std::size_t a = 0; a < out.size(); ++a) {
        for (std::size_t b = 0; b < out.size(); ++b) {
            if (a == b || args[a] == nullptr || args[b] == nullptr || !conflicts(command, *args[a], *args[b])) {
                continue;
            }
            for (std::string& name : out[b].names()) out[a].excludes.push_back(std::move(name));
            out[a].marks.push_back(out[b].key);
        }
    }
    return out;
}

// The order of the result matters: a positional's index in it becomes the PositionalIndex of its
// choice row.
std::vector<Positional> positionals_of(const Command& command) {
    std::vector<Positional> out;
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        // A positional always takes a value, whatever kind_of says of flags.
        const ValueKind kind = kind_of(arg) == ValueKind::None ? ValueKind::Text : kind_of(arg);
        // A hidden positional keeps its place, so the ones after it are
        // counted right, but offers nothing of its own.
        out.push_back({.kind = arg.is_hidden ? ValueKind::Text : kind,
                       .list = arg.is_list(),
                       .trailing = arg.is_list() && arg.trailing,
                       .required = arg.must_be_given(),
                       .value_name = arg.is_hidden ? std::string() : value_name_of(arg),
                       .words = arg.is_hidden ? std::vector<std::string>{} : words_of(arg),
                       .delimiter = arg.delimiter});
    }
    return out;
}

// ---- the tree ----------------------------------------------------------------

bool has_name_of(const std::vector<Option>& options, const Option& other) {
    // One shared spelling, long or short, is enough. The checks for empty names keep two options
    // that both lack a short name, or both lack a long one, from counting as the same.
    return std::any_of(options.begin(), options.end(), [&](const Option& o) {
        return (!other.long_name.empty() && o.long_name == other.long_name) ||
               (!other.short_name.empty() && o.short_name == other.short_name);
    });
}

std::vector<ChildRow> child_rows(const std::vector<Node>& nodes) {
    std::vector<ChildRow> rows;
    for (NodeId id = 0; id < nodes.size(); ++id) {
        for (const auto& [word, child] : nodes[id].words) rows.push_back({id, word, child});
    }
    return rows;
}

// An option inherited from a command above gets a row in every node that lists it, since lookups
// go by node. Hidden positionals produce no row, their kind being Text, but they still count in
// the index of those after them.
std::vector<ChoiceRow> choice_rows(const std::vector<Node>& nodes) {
    std::vector<ChoiceRow> rows;
    for (NodeId id = 0; id < nodes.size(); ++id) {
        const Node& node = nodes[id];
        for (const Option& option : node.options) {
            if (option.kind == ValueKind::Words)
                rows.push_back({id, OptionNames{option.names()}, option.words, option.delimiter});
        }
        for (std::size_t i = 0; i < node.positionals.size(); ++i) {
            const Positional& positional = node.positionals[i];
            if (positional.kind == ValueKind::Words)
                rows.push_back({id, PositionalIndex{i}, positional.words, positional.delimiter});
        }
    }
    return rows;
}

// Walks the commands depth first, parents before children. `nodes_` collects the result and
// `stack_` holds the commands from the root down to the one being linked. run moves `nodes_` out,
// so an object serves for one walk.
class Flattener {
   public:
    Model run(const Command& root) {
        // The root is added first and therefore has id 0.
        add(root, one_line(root.name), {});
        Model model{std::string(root.name), std::move(nodes_)};
        model.children = child_rows(model.nodes);
        model.choices = choice_rows(model.nodes);
        return model;
    }

   private:
    // `globals`: those of the commands above, which this one accepts too
    // unless a name of its own hides one.
    NodeId add(const Command& command, std::string path, const std::vector<Option>& globals) {
        // The id is the index the node will have. It holds only because nothing is appended to
        // `nodes_` before this command's own push_back; the subcommands are added after that.
        const NodeId id = nodes_.size();
        std::vector<Option> options = options_of(command, id);
        // What the subcommands inherit: everything handed down to this command, plus its own
        // global options. Copies keep the key of the command that declared them, so a root option
        // `--verbose` is `0--verbose` in every node.
        std::vector<Option> below = globals;
        for (const Option& option : options) {
            if (option.global) below.push_back(option);
        }
        for (const Option& global : globals) {
            if (!has_name_of(options, global)) options.push_back(global);
        }
        nodes_.push_back({.name = std::string(command.name),
                          .about = one_line(command.about),
                          .path = std::move(path),
                          .group = command.has_subcommands(),
                          .help = help_subcommand_of(command),
                          .options = std::move(options),
                          .positionals = positionals_of(command)});
        stack_.push_back(&command);
        for (const Command* sub : command.subcommands) {
            // A command that is already its own ancestor is skipped, or the recursion would not
            // end. One reached through two different parents is not on the stack the second time
            // and gets a node under each.
            if (sub == nullptr || std::find(stack_.begin(), stack_.end(), sub) != stack_.end()) continue;
            const NodeId child = add(*sub, nodes_[id].path + " " + one_line(sub->name), below);
            // Taken anew for each subcommand, after add has returned: the recursion appends to
            // `nodes_`, which may move its storage and invalidate earlier references.
            Node& node = nodes_[id];
            // The first subcommand to claim a word keeps it, so each word of a node leads to one
            // child. If `remove` has the alias `rm` and a command `rm` follows, the word goes on
            // leading to `remove`, and the later command is not offered.
            const auto claim = [&](std::string_view word) {
                if (node.child(word)) return false;  // an earlier subcommand has it
                node.words.emplace_back(word, child);
                return true;
            };
            // The name is claimed even for a hidden subcommand, so that typing it still leads to
            // its node. Only the offer depends on `hidden`.
            const bool named = claim(sub->name);
            // These aliases are recognised when typed but not added to shown_aliases, so they are
            // never offered.
            for (std::string_view alias : sub->aliases) claim(alias);
            // A shown alias that an earlier subcommand took is not offered either.
            for (std::string_view alias : sub->visible_aliases) {
                if (claim(alias)) nodes_[child].shown_aliases.push_back(one_line(alias));
            }
            if (named && !sub->hidden) offer(node, nodes_[child]);
        }
        stack_.pop_back();
        return id;
    }

    // The name and each shown alias become separate offers with the same description.
    static void offer(Node& node, const Node& sub) {
        node.offers.push_back({sub.name, sub.about});
        for (const std::string& alias : sub.shown_aliases) node.offers.push_back({alias, sub.about});
    }

    std::vector<Node> nodes_;
    std::vector<const Command*> stack_;
};

}  // namespace

// The long name comes first, and options_of depends on that order: the first name becomes part of
// the key.
std::vector<std::string> Option::names() const {
    std::vector<std::string> out;
    for (const std::string* name : {&long_name, &short_name}) {
        if (!name->empty()) out.push_back(*name);
    }
    return out;
}

std::optional<NodeId> Node::child(std::string_view word) const {
    for (const auto& [name, id] : words) {
        if (name == word) return id;
    }
    return std::nullopt;
}

// Each run of control characters becomes at most one space, with none at the start, and spaces at
// the end are cut. `Copy`, a newline, a tab, `files` and a newline give `Copy files`: the newline
// adds the space, the tab finds one there, and the last space is trimmed. Ordinary spaces
// elsewhere are kept as they are.
std::string one_line(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

Model build_model(const Command& root) {
    return Flattener().run(root);
}

// These letters are shared with the generated scripts and with the marks that for_kinds reads, so
// changing one means changing all of them. None falls out of the switch to `f`, the same letter
// that the bash lookup gives an option it does not list.
char kind_letter(ValueKind kind) {
    switch (kind) {
        case ValueKind::Text: return 't';
        case ValueKind::Path: return 'p';
        case ValueKind::Words: return 'w';
        case ValueKind::Directory: return 'd';
        case ValueKind::Executable: return 'x';
        case ValueKind::Nothing: return 'n';
        case ValueKind::None: break;
    }
    return 'f';
}

// Collects only `d`, `x` and `n`, each once and in the order first met. A model with just text,
// path and word values gives an empty string.
std::string declared_kinds(const Model& model) {
    std::string out;
    const auto add = [&](ValueKind kind) {
        const bool declared =
            kind == ValueKind::Directory || kind == ValueKind::Executable || kind == ValueKind::Nothing;
        if (declared && out.find(kind_letter(kind)) == std::string::npos) out += kind_letter(kind);
    };
    for (const Node& node : model.nodes) {
        for (const Option& option : node.options) add(option.kind);
        for (const Positional& positional : node.positionals) add(positional.kind);
    }
    return out;
}

namespace {

// The letters after `mark` at the end of a line, if it ends so.
std::optional<std::string_view> marked(std::string_view line, std::string_view mark) {
    // Searching from the right takes the last mark on the line, and whatever follows it must be
    // made of the letters d, x and n alone. `foo #if:dx` gives `dx`, while `foo #if:d bar` gives
    // nothing and stays ordinary text.
    const std::size_t at = line.rfind(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view letters = line.substr(at + mark.size());
    if (letters.empty() || letters.find_first_not_of("dxn") != std::string_view::npos) return std::nullopt;
    return letters;
}

}  // namespace

// Copies the text line by line, dropping what is meant for other kinds and removing the marks
// themselves. With kinds `d`, a line ending in ` #if:dx` stays and one ending in ` #unless:d`
// goes. With no kinds, `any` is false for all letters, so each `#if:` part is dropped and each
// `#unless:` line outside a dropped block is kept.
std::string for_kinds(std::string_view file, std::string_view kinds) {
    const auto any = [&](std::string_view letters) { return letters.find_first_of(kinds) != std::string_view::npos; };
    std::string out;
    bool in_block = false;
    bool block_kept = true;
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        // The newline is part of the piece taken off, so each turn consumes at least one character
        // and the loop ends. `broken` remembers whether there was one, so a last line without a
        // newline is not given one.
        std::string_view line = file.substr(0, end == std::string_view::npos ? file.size() : end + 1);
        file.remove_prefix(line.size());
        const bool broken = line.ends_with('\n');
        if (broken) line.remove_suffix(1);
        // On a blank line find_first_not_of returns npos, and substr would throw for a start past
        // the end. The min turns that into an empty view.
        const std::string_view bare = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        // A block: `#if:LETTERS` alone on a line, up to `#endif`.
        if (const auto letters = marked(bare, "#if:"); letters && bare.starts_with("#if:")) {
            in_block = true;
            block_kept = any(*letters);
            continue;
        }
        if (in_block && bare == "#endif") {
            in_block = false;
            continue;
        }
        // Lines of a kept block go on to the checks below, so they can carry a condition of their
        // own.
        if (in_block && !block_kept) continue;
        bool keep = true;
        for (const std::string_view mark : {std::string_view(" #if:"), std::string_view(" #unless:")}) {
            const auto letters = marked(line, mark);
            if (!letters) continue;
            keep = mark == " #if:" ? any(*letters) : !any(*letters);
            // Cuts the mark and the spaces before it: `foo  #if:d` becomes `foo`. If only spaces
            // precede the mark, find_last_not_of gives npos, and adding 1 wraps to 0, leaving an
            // empty line.
            line = line.substr(0, line.find_last_not_of(' ', line.rfind(mark)) + 1);
            break;
        }
        if (!keep) continue;
        out.append(line);
        if (broken) out += '\n';
    }
    return out;
}

// A path gives `p`, a list of paths `p*`, a trailing list of words `w+`. Trailing is tested first
// because positionals_of sets it only on lists, so the other order would never reach `+`.
std::string positional_code(const Positional& positional) {
    std::string code(1, kind_letter(positional.kind));
    if (positional.trailing) {
        code += '+';
    } else if (positional.list) {
        code += '*';
    }
    return code;
}

}  // namespace argot::completion
