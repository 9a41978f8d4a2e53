/*
 * Turns a command tree into a completion script for bash, zsh or fish. The tree is first flattened
 * into a list of nodes, and a node's index in that list, 0 for the root, is the id that the
 * scripts use in their lookup tables. Each renderer writes those tables and adds the shell code
 * that follows the typed words from node to node. The bash and fish scripts walk the words in a
 * fixed template, while zsh leaves most of that work to _arguments. Descriptions are reduced to
 * one line, and words are quoted by the rules of the shell that reads them.
 */
#include "argot/completion.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "argot/builtins.hpp"
#include "argot/help.hpp"

namespace argot {
namespace {

// How an option or positional takes its value; the letters are what the
// scripts test for.
enum class ValueKind : char { None = 'f', Text = 't', Path = 'p' };

// Names are stored with their dashes, the way a user types them, so a renderer that needs the bare
// name has to cut them off. The arg pointer serves only to compare conflicts while the list is
// built; the renderers use the copied text.
struct Option {
    const Arg* arg = nullptr;
    std::string long_name{};   // "--timeout", or empty
    std::string short_name{};  // "-m", or empty
    ValueKind kind = ValueKind::None;
    bool repeatable = false;
    bool ends_parse = false;  // --help and --version answer at once
    std::string about{};
    std::string value_name{};
    std::vector<std::string> excludes{};  // the names of the options it conflicts with
};

// A trailing positional is also a list, because trailing is set only together with list. Code that
// tells the two apart must therefore test trailing first.
struct Positional {
    ValueKind kind = ValueKind::Text;
    bool list = false;
    bool trailing = false;
    bool required = false;
    std::string value_name{};
};

// Children are referred to by index because the node vector grows while the tree is walked, which
// would invalidate pointers. The words include aliases and hidden subcommands, so a script can
// follow them, while the offered list holds only what should be suggested.
struct Node {
    const Command* command = nullptr;
    std::string path{};  // "rook live"
    // Every word that selects a child, in the parser's order of search.
    std::vector<std::pair<std::string, std::size_t>> words{};
    std::vector<std::size_t> offered{};  // children that help lists
    bool offers_help = false;            // the built-in `help` subcommand is reachable
    std::vector<Option> options{};
    std::vector<Positional> positionals{};

    // A linear search is enough, and at most one entry can match, because a word is added only
    // after this lookup has failed for it.
    std::optional<std::size_t> child(std::string_view word) const {
        for (const auto& [name, id] : words) {
            if (name == word) return id;
        }
        return std::nullopt;
    }
};

std::string one_line(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == '\n' || c == '\r' || c == '\t';
        // The cast matters where char is signed: bytes of UTF-8 text would be negative, compare
        // below 0x20 and be lost.
        if (blank || static_cast<unsigned char>(c) < 0x20) {
            // A run of control characters becomes one space, and none is written at the start. For
            // example, a newline followed by a tab between two words gives a single space, but
            // ordinary spaces in the text are kept as they are.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

ValueKind kind_of(const Arg& arg) {
    if (!arg.takes_value()) return ValueKind::None;
    return arg.type == ValueType::Path ? ValueKind::Path : ValueKind::Text;
}

// As render_help describes an argument, on one line.
std::string about_of(const Arg& arg) {
    return one_line(arg_description(arg));
}

// Looks in one direction only, at what a itself lists. A conflict may be declared on either side,
// so the caller asks both ways.
bool conflicts(const Arg& a, const Arg& b) {
    return std::find(a.conflicts.begin(), a.conflicts.end(), b.id) != a.conflicts.end();
}

// Goes through the effective arguments, so the built-in flags that are still reachable are
// completed like declared ones.
std::vector<Option> options_of(const Command& command) {
    std::vector<Option> out;
    for (const Arg& arg : effective_args(command)) {
        if (arg.is_positional()) continue;
        Option option;
        option.arg = &arg;
        if (!arg.long_name.empty()) option.long_name = "--" + std::string(arg.long_name);
        if (arg.short_name != '\0') option.short_name = std::string("-") + arg.short_name;
        option.ends_parse = arg.ends_parse();
        option.kind = kind_of(arg);
        option.repeatable = arg.is_list();
        option.about = about_of(arg);
        option.value_name = value_name_of(arg);
        out.push_back(std::move(option));
    }
    // Needs a second pass, since an option can conflict with one that comes later in the list. If
    // only --json declares a conflict with --text, both still end up excluding each other. Names
    // that an option lacks are skipped, so no empty word gets into the exclusions.
    for (Option& a : out) {
        for (const Option& b : out) {
            if (&a == &b || !(conflicts(*a.arg, *b.arg) || conflicts(*b.arg, *a.arg))) continue;
            for (const std::string* name : {&b.long_name, &b.short_name}) {
                if (!name->empty()) a.excludes.push_back(*name);
            }
        }
    }
    return out;
}

// Keeps the order of declaration, which the scripts rely on: they count the words already given
// and use that count as an index into this list.
std::vector<Positional> positionals_of(const Command& command) {
    std::vector<Positional> out;
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        out.push_back({.kind = arg.type == ValueType::Path ? ValueKind::Path : ValueKind::Text,
                       .list = arg.is_list(),
                       .trailing = arg.is_list() && arg.trailing,
                       .required = arg.must_be_given(),
                       .value_name = value_name_of(arg)});
    }
    return out;
}

// The tree as a list, root first. A command that shows up again below itself
// is left out there, so a cyclic tree still ends.
class Flattener {
   public:
    // Moves the list out, so a Flattener is good for one run.
    std::vector<Node> run(const Command& root) {
        add(root, std::string(root.name));
        return std::move(nodes_);
    }

   private:
    // Numbers the nodes depth first, and a node takes its id before its children do. A root with
    // children a and b, where a has a child x, gives root 0, a 1, x 2 and b 3.
    std::size_t add(const Command& command, std::string path) {
        const std::size_t id = nodes_.size();
        nodes_.push_back({.command = &command,
                          .path = std::move(path),
                          .options = options_of(command),
                          .positionals = positionals_of(command)});
        stack_.push_back(&command);
        for (const Command* sub : command.subcommands) {
            // Only the commands on the way down from the root are checked, not every command seen
            // so far. A command shared by two branches therefore gets a node of its own under
            // each, with the right path.
            if (sub == nullptr || std::find(stack_.begin(), stack_.end(), sub) != stack_.end()) continue;
            // The recursive call appends to the vector and may move its elements. The path is
            // built as a new string before the call, and the reference to the parent is taken only
            // afterwards; a reference held across the call could dangle.
            const std::size_t child = add(*sub, nodes_[id].path + " " + std::string(sub->name));
            Node& node = nodes_[id];
            const auto claim = [&](std::string_view word) {
                if (node.child(word)) return false;  // an earlier subcommand has it
                node.words.emplace_back(word, child);
                return true;
            };
            // The name is claimed before the aliases, so within one subcommand it comes first. If
            // an earlier sibling already uses the name as an alias, this subcommand is not
            // offered, since typing its name would select the sibling; its own free aliases still
            // lead to it.
            const bool named = claim(sub->name);
            for (std::string_view alias : sub->aliases) claim(alias);
            if (named && !sub->hidden) node.offered.push_back(child);
        }
        stack_.pop_back();
        Node& node = nodes_[id];
        node.offers_help = offers_help_subcommand(command);
        return id;
    }

    std::vector<Node> nodes_;
    std::vector<const Command*> stack_;
};

// ---- quoting ---------------------------------------------------------------

bool is_plain_word(std::string_view word) {
    // An empty word has to be quoted, or it would vanish from the generated command.
    if (word.empty()) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        // The ranges are spelled out so that the result does not depend on the locale. Bytes
        // outside ASCII fail the test, which means such words are quoted.
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return alnum || std::string_view("_-+.,/:@%=").find(c) != std::string_view::npos;
    });
}

// POSIX single quotes; zsh reads them the same way.
std::string sh_quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the string is closed, an escaped
            // quote is added and the string is opened again: it's becomes 'it'\''s'.
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string sh_word(std::string_view word) {
    return is_plain_word(word) ? std::string(word) : sh_quote(word);
}

// Inside fish's single quotes only the backslash and the quote are special.
std::string fish_quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // Unlike in POSIX shells, a backslash works inside the quotes here, so it's becomes
        // 'it\'s' and a backslash has to be doubled.
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string fish_word(std::string_view word) {
    return is_plain_word(word) ? std::string(word) : fish_quote(word);
}

// A name for shell functions: letters, digits and underscores only.
std::string identifier(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Each other byte becomes one underscore, so my-tool gives my_tool. The result may begin
        // with a digit; the renderers put an underscore in front of it when they form function
        // names.
        out += alnum ? c : '_';
    }
    return out.empty() ? std::string("_") : out;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the marker is
    // not expanded again. The marker must not be empty, because an empty one matches at every
    // position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string header(std::string_view shell, const Command& root) {
    // The name goes into a shell comment, where a line break would end the comment and turn the
    // rest into code.
    return "# " + std::string(shell) + " completion for " + one_line(root.name) +
           "\n# Generated from the program's command tree; edits are lost.\n";
}

// Puts the kind first and the optional suffix last, giving codes such as t, p* or t+. The scripts
// read the first character to learn whether files fit and the last to learn whether the positional
// is used up by one word, so this order has to stay.
std::string positional_code(const Positional& p) {
    std::string code(1, static_cast<char>(p.kind));
    if (p.trailing) {
        code += '+';
    } else if (p.list) {
        code += '*';
    }
    return code;
}

// ---- bash ------------------------------------------------------------------

constexpr std::string_view bash_main = R"(
# Offers the candidates that begin with the word under the cursor.
_@F@_offer() {
    local candidate quoted
    for candidate; do
        if [[ $candidate == "$cur"* ]]; then
            printf -v quoted %q "$candidate"
            COMPREPLY+=("$quoted")
        fi
    done
}

_@F@() {
    local cur=${COMP_WORDS[COMP_CWORD]} word letters i
    local node=0 filled=0 positional=0 ended=0 trailing=0 help=0 value=
    local -a _@F@_subs _@F@_opts _@F@_pos
    local _@F@_group _@F@_help _@F@_next _@F@_kind
    COMPREPLY=()
    _@F@_node 0
    for (( i = 1; i < COMP_CWORD; i++ )); do
        word=${COMP_WORDS[i]}
        if (( help )); then
            if [[ $node != none ]] && _@F@_child "$node" "$word"; then
                node=$_@F@_next
            else
                node=none
            fi
            continue
        fi
        if [[ -n $value ]]; then
            # bash splits --name=value into three words at the '='
            [[ $word == = ]] || value=
            continue
        fi
        if (( !ended && !trailing )); then
            case $word in
                --)
                    ended=1
                    continue
                    ;;
                --*=*)
                    continue
                    ;;
                --*)
                    _@F@_option "$node" "$word"
                    [[ $_@F@_kind == f ]] || value=$_@F@_kind
                    continue
                    ;;
                -?*)
                    letters=${word:1}
                    while [[ -n $letters ]]; do
                        _@F@_option "$node" "-${letters:0:1}"
                        letters=${letters:1}
                        if [[ $_@F@_kind != f ]]; then
                            [[ -n $letters ]] || value=$_@F@_kind
                            break
                        fi
                    done
                    continue
                    ;;
            esac
            if (( _@F@_group && !positional )); then
                if _@F@_child "$node" "$word"; then
                    node=$_@F@_next filled=0
                    _@F@_node "$node"
                    continue
                fi
                if [[ -n $_@F@_help && $word == "$_@F@_help" ]]; then
                    help=1
                    continue
                fi
            fi
        fi
        positional=1
        if (( filled < ${#_@F@_pos[@]} )); then
            case ${_@F@_pos[filled]} in
                *+) trailing=1 ;;
                *'*') ;;
                *) filled=$((filled + 1)) ;;
            esac
        fi
    done

    if (( help )); then
        if [[ $node != none ]]; then
            _@F@_node "$node"
            _@F@_offer "${_@F@_subs[@]}"
        fi
        return 0
    fi
    if [[ -n $value ]]; then
        [[ $value == p ]] && compopt -o default
        return 0
    fi
    if (( !ended && !trailing )); then
        if [[ $cur == -* ]]; then
            _@F@_offer "${_@F@_opts[@]}"
            return 0
        fi
        if (( _@F@_group && !positional )); then
            _@F@_offer "${_@F@_subs[@]}" ${_@F@_help:+"$_@F@_help"}
            return 0
        fi
    fi
    if (( filled < ${#_@F@_pos[@]} )); then
        [[ ${_@F@_pos[filled]} == p* ]] && compopt -o default
    elif (( !ended && !trailing )); then
        _@F@_offer "${_@F@_opts[@]}"
    fi
    return 0
}
)";

// Writes three lookup functions, then the fixed main function that calls them, and last the
// registration. The lookups return their results in shell variables, which the main function
// declares local; bash lets a called function assign to its caller's locals, so the names here and
// in the template must agree.
std::string render_bash(const Command& root, const std::vector<Node>& nodes) {
    const std::string f = "_" + identifier(root.name);
    std::string out = header("bash", root);

    out +=
        "\n# Loads node $1: the subcommands and options to offer, whether it has\n"
        "# subcommands, the word of its help subcommand, and its positionals as\n"
        "# t (text) or p (path), with * for a list and + for a list that takes\n"
        "# every later word.\n";
    out += f + "_node() {\n";
    // Everything is cleared before the case is entered, because a branch sets only what its node
    // has. Otherwise a leaf command would still show the subcommands of its parent.
    out += "    " + f + "_subs=() " + f + "_opts=() " + f + "_pos=() " + f + "_group=0 " + f + "_help=\n";
    out += "    case $1 in\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        const Node& node = nodes[id];
        out += "        " + std::to_string(id) + ")  # " + one_line(node.path) + "\n";
        if (!node.offered.empty()) {
            out += "            " + f + "_subs=(";
            for (std::size_t i = 0; i < node.offered.size(); ++i) {
                // Suggests main names only. Aliases and hidden subcommands are missing here but
                // are still followed once typed, through the child lookup.
                out += (i == 0 ? "" : " ") + sh_word(nodes[node.offered[i]].command->name);
            }
            out += ")\n";
        }
        // Asks the command itself, not the offered list, so that the script also descends where no
        // subcommand is offered.
        if (node.command->has_subcommands()) {
            out += "            " + f + "_group=1";
            if (node.offers_help) out += " " + f + "_help=" + sh_word(help_subcommand_name);
            out += "\n";
        }
        out += "            " + f + "_opts=(";
        bool first = true;
        for (const Option& option : node.options) {
            for (const std::string* name : {&option.long_name, &option.short_name}) {
                if (name->empty()) continue;
                out += (first ? "" : " ") + sh_word(*name);
                first = false;
            }
        }
        out += ")\n";
        if (!node.positionals.empty()) {
            out += "            " + f + "_pos=(";
            for (std::size_t i = 0; i < node.positionals.size(); ++i) {
                // The quotes keep the star of a list code literal. Unquoted, t* in an array
                // assignment would be matched against file names in the current directory.
                out += (i == 0 ? "" : " ") + sh_quote(positional_code(node.positionals[i]));
            }
            out += ")\n";
        }
        out += "            ;;\n";
    }
    out += "    esac\n}\n";

    out += "\n# Sets " + f + "_next to the node that word $2 selects below node $1.\n";
    out += f + "_child() {\n    case \"$1 $2\" in\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        for (const auto& [word, child] : nodes[id].words) {
            // Id and word are joined into one key, so a single case covers the whole tree: the
            // word add below node 2 is matched as '2 add'. The id has no space, which keeps the
            // key unambiguous, and quoting makes pattern characters in a word match only
            // themselves.
            out += "        " + sh_quote(std::to_string(id) + " " + word) + ") " + f +
                   "_next=" + std::to_string(child) + " ;;\n";
        }
    }
    // The failing status tells the main function that the word is no subcommand, so it can go on
    // to test for the help word and then treat it as a positional.
    out += "        *) return 1 ;;\n    esac\n}\n";

    out += "\n# Sets " + f + "_kind to what option $2 of node $1 takes: t a text, p a path,\n# f nothing.\n";
    out += f + "_option() {\n    case \"$1 $2\" in\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        for (const Option& option : nodes[id].options) {
            // Options without a value are left to the default branch, which answers f. An option
            // the tree does not know gets the same answer, so the word after it is not skipped as
            // a value.
            if (option.kind == ValueKind::None) continue;
            for (const std::string* name : {&option.long_name, &option.short_name}) {
                if (name->empty()) continue;
                out += "        " + sh_quote(std::to_string(id) + " " + *name) + ") " + f +
                       "_kind=" + static_cast<char>(option.kind) + " ;;\n";
            }
        }
    }
    out += "        *) " + f + "_kind=f ;;\n    esac\n}\n";

    // The bash template writes the leading underscore itself, so it receives the bare identifier
    // and not f. Passing f would yield function names that differ from those of the tables above.
    out += replace_all(std::string(bash_main), "@F@", identifier(root.name));
    out += "\ncomplete -F " + f + " " + sh_word(root.name) + "\n";
    return out;
}

// ---- zsh -------------------------------------------------------------------

// Text inside the brackets of a rule of _arguments.
std::string zsh_bracketed(std::string_view text) {
    std::string out;
    for (char c : one_line(text)) {
        // The closing bracket would end the description early, and the backslash would swallow the
        // character after it. A text such as port [default: 80] becomes port \[default\: 80\].
        if (c == '\\' || c == '[' || c == ']' || c == ':') out += '\\';
        out += c;
    }
    return out;
}

// A message or name between the colons of a rule of _arguments or an item of _describe.
std::string zsh_colon_safe(std::string_view text) {
    std::string out;
    for (char c : one_line(text)) {
        // Only a colon separates fields here, so brackets can stay as they are.
        if (c == '\\' || c == ':') out += '\\';
        out += c;
    }
    return out;
}

std::string zsh_action(ValueKind kind) {
    // An action of one space makes _arguments show the message for the value without offering any
    // matches.
    return kind == ValueKind::Path ? "_files" : " ";
}

// Gives one quoted rule per name, since short and long forms attach a value differently. For -m
// and --message with a text value MSG and no description, the rules are '(-m --message)-m+:MSG: '
// and '(-m --message)--message=:MSG: '. The order of the parts, from exclusion and star to name,
// description and value, is the syntax of _arguments.
std::vector<std::string> zsh_option_rules(const Option& option) {
    std::vector<std::string> names;
    for (const std::string* name : {&option.short_name, &option.long_name}) {
        if (!name->empty()) names.push_back(*name);
    }
    std::string exclusion;
    if (option.ends_parse) {
        // The dash excludes all other options and the star all positionals, as nothing else is
        // worth offering after such a flag.
        exclusion = "(- *)";
    } else {
        // A repeatable option does not exclude its own names, or it would disappear after its
        // first use. The options it conflicts with are excluded in either case.
        std::vector<std::string> excluded = option.excludes;
        // Without this, giving -m would still offer --message.
        if (!option.repeatable && names.size() > 1) excluded.insert(excluded.end(), names.begin(), names.end());
        if (!excluded.empty()) {
            exclusion = "(";
            for (std::size_t i = 0; i < excluded.size(); ++i) exclusion += (i == 0 ? "" : " ") + excluded[i];
            exclusion += ")";
        }
    }
    std::vector<std::string> rules;
    for (const std::string& name : names) {
        std::string rule = exclusion;
        if (option.repeatable) rule += '*';
        rule += name;
        // With the equals sign, the value may follow in the same word after = or in the next word.
        // With the plus sign, it may directly follow the letter or be the next word.
        if (option.kind != ValueKind::None) rule += name.starts_with("--") ? "=" : "+";
        if (!option.about.empty()) rule += "[" + zsh_bracketed(option.about) + "]";
        if (option.kind != ValueKind::None) {
            rule += ":" + zsh_colon_safe(option.value_name) + ":" + zsh_action(option.kind);
        }
        rules.push_back(sh_quote(rule));
    }
    return rules;
}

// One colon in front marks a required positional and two an optional one, while a star takes any
// number. An optional path named FILE becomes '::FILE:_files', and a list of them '*:FILE:_files'.
std::string zsh_positional_rule(const Positional& p) {
    std::string rule;
    if (p.list) {
        // A trailing list takes every later word, so no option follows its first.
        rule = p.trailing ? "(-)*:" : "*:";
    } else {
        rule = p.required ? ":" : "::";
    }
    return sh_quote(rule + zsh_colon_safe(p.value_name) + ":" + zsh_action(p.kind));
}

// Writes one completion function per node, named after its id, and shared helpers that pick the
// next one. A function for a command with subcommands completes its own level, then hands the
// remaining words to the function of the selected child, so the script recurses the way the tree
// does.
std::string render_zsh(const Command& root, const std::vector<Node>& nodes) {
    const std::string f = "_" + identifier(root.name);
    const std::string name = sh_word(root.name);
    // The #compdef tag has to be on the very first line, where compinit looks for it, so it comes
    // before the header.
    std::string out = "#compdef " + name + "\n" + header("zsh", root);

    out += "\n# The subcommands of node $1 that are offered, as name:about in reply.\n";
    out += f + "__subcommands() {\n    case $1 in\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        const Node& node = nodes[id];
        if (node.offered.empty()) continue;
        out += "        (" + std::to_string(id) + ")  # " + one_line(node.path) + "\n            reply=(\n";
        for (std::size_t child : node.offered) {
            const Command& sub = *nodes[child].command;
            // Only the name needs its colons escaped: _describe splits at the first bare colon,
            // and the rest is the description.
            out += "                " + sh_quote(zsh_colon_safe(sub.name) + ":" + one_line(sub.about)) + "\n";
        }
        out += "            )\n            ;;\n";
    }
    out += "        (*) reply=() ;;\n    esac\n}\n";

    out += "\n# The node that word $2 selects below node $1, in REPLY.\n";
    out += f + "__child() {\n    case \"$1 $2\" in\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        for (const auto& [word, child] : nodes[id].words) {
            out +=
                "        (" + sh_quote(std::to_string(id) + " " + word) + ") REPLY=" + std::to_string(child) + " ;;\n";
        }
    }
    out += "        (*) return 1 ;;\n    esac\n}\n";

    // In both helpers the word list has already been cut down, so its first word is the subcommand
    // and not the program. That is why the help loop starts at word 2. Each helper fails when a
    // word leads nowhere, and the caller passes this on as its own status.
    out += R"(
# The words after the help subcommand of node $1 name a command below it.
@F@__help() {
    local node=$1 i REPLY
    local -a reply
    for (( i = 2; i < CURRENT; i++ )); do
        @F@__child $node "$words[i]" || return 1
        node=$REPLY
    done
    @F@__subcommands $node
    (( $#reply )) && _describe -t commands 'command' reply
}

# Completes below node $1, whose subcommand is $words[1]; $2 is the word of
# its help subcommand, if it has one.
@F@__descend() {
    local REPLY
    curcontext="${curcontext%:*:*}:@N@-$words[1]:"
    if @F@__child $1 "$words[1]"; then
        @F@__$REPLY
    elif [[ -n $2 && $words[1] == "$2" ]]; then
        @F@__help $1
    else
        return 1
    fi
}
)";
    // The two markers differ by the leading underscore: function names carry it, while the
    // completion context uses the plain program name.
    out = replace_all(std::move(out), "@F@", f);
    out = replace_all(std::move(out), "@N@", identifier(root.name));

    for (std::size_t id = 0; id < nodes.size(); ++id) {
        const Node& node = nodes[id];
        const bool group = node.command->has_subcommands();
        std::vector<std::string> rules;
        for (const Option& option : node.options) {
            for (std::string& rule : zsh_option_rules(option)) rules.push_back(std::move(rule));
        }
        if (group) {
            // The first rule covers the word that names the subcommand, the second all words after
            // it. The two colons behind the star make _arguments narrow words and CURRENT to those
            // remaining words, which the descent into a child depends on.
            rules.emplace_back("': :->command'");
            rules.emplace_back("'*:: :->args'");
        } else {
            for (const Positional& p : node.positionals) rules.push_back(zsh_positional_rule(p));
        }
        out += "\n# " + one_line(node.path) + "\n" + f + "__" + std::to_string(id) + "() {\n";
        if (group) {
            // With -C, _arguments changes curcontext, so the function works on a local copy; the
            // state and reply variables are local for the same reason, as nested levels set them
            // too. In both branches, -s allows stacked single-letter options and -S stops offering
            // options after a bare --.
            out +=
                "    local curcontext=$curcontext state state_descr line ret=1\n"
                "    local -a reply\n"
                "    typeset -A opt_args\n"
                "    _arguments -C -s -S";
        } else {
            out += "    _arguments -s -S";
        }
        for (const std::string& rule : rules) out += " \\\n        " + rule;
        out += group ? " && ret=0\n" : "\n";
        if (group) {
            // The empty quotes keep the second argument present, and the helper takes an empty one
            // to mean that there is no help subcommand.
            const std::string help_word = node.offers_help ? sh_quote(help_subcommand_name) : std::string("''");
            out += "    case $state in\n        (command)\n";
            out += "            " + f + "__subcommands " + std::to_string(id) + "\n";
            // Must come after the call that lists the subcommands, because that call replaces the
            // whole reply array and would drop the entry.
            if (node.offers_help) {
                out += "            reply+=(" +
                       sh_quote(zsh_colon_safe(help_subcommand_name) + ":" + std::string(help_subcommand_about)) +
                       ")\n";
            }
            out += "            _describe -t commands " + sh_quote(one_line(node.path) + " command") +
                   " reply && ret=0\n            ;;\n";
            out += "        (args)\n            " + f + "__descend " + std::to_string(id) + " " + help_word +
                   " && ret=0\n            ;;\n";
            out += "    esac\n    return ret\n";
        }
        out += "}\n";
    }

    // Loaded through fpath, this file is the body of the completion function;
    // sourced, it defines that function and registers it.
    out += "\n" + f + "() {\n    " + f + "__0 \"$@\"\n}\n";
    // On the first autoloaded call the file's body runs in place of the function, so it has to
    // complete at once as well as define. Later calls reach the function that was just defined.
    out += "\nif [[ $funcstack[1] == " + sh_quote(f) + " ]]; then\n    " + f + "__0 \"$@\"\nelse\n    compdef " + f +
           " " + name + "\nfi\n";
    return out;
}

// ---- fish ------------------------------------------------------------------

constexpr std::string_view fish_main = R"(
# Where the words before the cursor lead: the node, then the mode (help:
# naming a command for help; value: an option's value; rest: after -- or in
# a list that takes every word; command: a subcommand may come; args), then
# the kind of the next positional (t, p or -).
function @F@_state
    set -l words (commandline -opc)
    set -e words[1]
    set -l node 0
    set -l pos (@F@_positionals 0)
    set -l filled 0
    set -l positional 0
    set -l ended 0
    set -l trailing 0
    set -l help 0
    set -l value
    for word in $words
        if test $help = 1
            set node (@F@_child $node $word); or set node none
            continue
        end
        if set -q value[1]
            set -e value
            continue
        end
        if test $ended = 0 -a $trailing = 0
            if test "$word" = --
                set ended 1
                continue
            else if string match -q -- '--*=*' $word
                continue
            else if string match -q -- '--*' $word
                set value (@F@_kind $node $word)
                continue
            else if string match -qr -- '^-.' $word
                set -l letters (string sub -s 2 -- $word)
                while test -n "$letters"
                    set -l letter (string sub -l 1 -- $letters)
                    set letters (string sub -s 2 -- $letters)
                    if set -l kind (@F@_kind $node -$letter)
                        test -z "$letters"; and set value $kind
                        break
                    end
                end
                continue
            end
            if test $positional = 0; and @F@_group $node
                if set -l child (@F@_child $node $word)
                    set node $child
                    set pos (@F@_positionals $node)
                    set filled 0
                    continue
                end
                if @F@_help_word $node $word
                    set help 1
                    continue
                end
            end
        end
        set positional 1
        if test $filled -lt (count $pos)
            switch (string sub -s -1 -- $pos[(math $filled + 1)])
                case +
                    set trailing 1
                case t p
                    set filled (math $filled + 1)
            end
        end
    end
    set -l kind -
    test $filled -lt (count $pos); and set kind (string sub -l 1 -- $pos[(math $filled + 1)])
    if test $help = 1
        echo $node help $kind
    else if set -q value[1]
        echo $node value $kind
    else if test $ended = 1 -o $trailing = 1
        echo $node rest $kind
    else if test $positional = 0; and @F@_group $node
        echo $node command $kind
    else
        echo $node args $kind
    end
end

# Whether the state is at node $argv[1] in one of the modes that follow.
function @F@_when
    set -l state (string split ' ' -- (@F@_state))
    test "$state[1]" = "$argv[1]"; and contains -- $state[2] $argv[2..-1]
end

# Whether the word under the cursor is a path positional of node $argv[1].
function @F@_file_at
    set -l state (string split ' ' -- (@F@_state))
    test "$state[1]" = "$argv[1]"; and contains -- $state[2] args rest; and test "$state[3]" = p
end
)";

// Every item brings its own leading space, so the result can be appended directly to a command,
// and an empty list adds nothing.
std::string fish_list(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += " " + fish_word(item);
    return out;
}

// Writes lookup functions, then the fixed state function, and then one complete line per
// candidate, option or path rule. Fish evaluates the condition on each line while completing, and
// the conditions ask the state function for the current node and mode, so a line takes effect only
// at its own place in the tree.
std::string render_fish(const Command& root, const std::vector<Node>& nodes) {
    const std::string f = "__" + identifier(root.name);
    const std::string name = fish_word(root.name);
    std::string out = header("fish", root);

    out += "\n# Prints the node that word $argv[2] selects below node $argv[1].\n";
    // Both lists are declared before the switch, because a set -l inside a case would end with
    // that block.
    out += "function " + f + "_child\n    set -l names\n    set -l ids\n    switch $argv[1]\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        if (nodes[id].words.empty()) continue;
        std::vector<std::string> names;
        std::vector<std::string> ids;
        for (const auto& [word, child] : nodes[id].words) {
            names.push_back(word);
            ids.push_back(std::to_string(child));
        }
        out += "        case " + std::to_string(id) + "\n            set names" + fish_list(names) +
               "\n            set ids" + fish_list(ids) + "\n";
    }
    // Names and ids are parallel lists: the position of the word in the first picks the result
    // from the second. Both contains and fish lists count from 1, so no adjustment is needed. At a
    // node without children the names stay empty and the function fails.
    out += "    end\n    set -l index (contains --index -- $argv[2] $names); or return 1\n    echo $ids[$index]\nend\n";

    out +=
        "\n# Prints what option $argv[2] of node $argv[1] takes: t a text, p a path;\n"
        "# fails for an option that takes nothing.\n";
    out += "function " + f + "_kind\n    set -l names\n    set -l kinds\n    switch $argv[1]\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        std::vector<std::string> names;
        std::vector<std::string> kinds;
        for (const Option& option : nodes[id].options) {
            if (option.kind == ValueKind::None) continue;
            for (const std::string* n : {&option.long_name, &option.short_name}) {
                if (n->empty()) continue;
                names.push_back(*n);
                // Builds a string of one character, the letter that the script compares.
                kinds.emplace_back(1, static_cast<char>(option.kind));
            }
        }
        if (names.empty()) continue;
        out += "        case " + std::to_string(id) + "\n            set names" + fish_list(names) +
               "\n            set kinds" + fish_list(kinds) + "\n";
    }
    out +=
        "    end\n    set -l index (contains --index -- $argv[2] $names); or return 1\n    echo $kinds[$index]\nend\n";

    std::vector<std::string> groups;
    std::vector<std::string> helps;
    out +=
        "\n# Prints the positionals of node $argv[1]: t (text) or p (path), with * for\n"
        "# a list and + for a list that takes every later word.\n";
    out += "function " + f + "_positionals\n    switch $argv[1]\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        const Node& node = nodes[id];
        // These two lists feed the functions written after the loop. They must be filled before
        // the check for positionals skips the node, or commands without positionals would not
        // count as having subcommands.
        if (node.command->has_subcommands()) groups.push_back(std::to_string(id));
        if (node.offers_help) helps.push_back(std::to_string(id));
        if (node.positionals.empty()) continue;
        std::vector<std::string> codes;
        for (const Positional& p : node.positionals) codes.push_back(positional_code(p));
        out += "        case " + std::to_string(id) + "\n            printf '%s\\n'";
        // Quoted so that fish does not expand the star as a wildcard. Printing one code per line
        // makes the caller's command substitution yield a list.
        for (const std::string& code : codes) out += " " + fish_quote(code);
        out += "\n";
    }
    out += "    end\nend\n";

    // If no node qualifies, contains has nothing to search and fails, which is the right answer.
    out += "\n# Whether node $argv[1] has subcommands.\nfunction " + f + "_group\n    contains -- $argv[1]" +
           fish_list(groups) + "\nend\n";
    out += "\n# Whether word $argv[2] is the help subcommand of node $argv[1].\nfunction " + f +
           "_help_word\n    test \"$argv[2]\" = " + fish_quote(help_subcommand_name) + "; and contains -- $argv[1]" +
           fish_list(helps) + "\nend\n";

    // This template has no underscores of its own before the marker, so it takes the full prefix.
    out += replace_all(std::string(fish_main), "@F@", f);

    // `-a` words are expanded once more by fish, so a name that needs quoting
    // is quoted twice.
    const auto candidate = [](std::string_view word) {
        // For a name with a space, a b first becomes 'a b' and then '\'a b\'', so one pair of
        // quotes is left after the first reading.
        return is_plain_word(word) ? std::string(word) : fish_quote(fish_quote(word));
    };
    // Turns file names off for the whole command; the rules for paths below switch them on again
    // where they fit.
    out += "\ncomplete -c " + name + " -f\n";
    for (std::size_t id = 0; id < nodes.size(); ++id) {
        const Node& node = nodes[id];
        const std::string at = std::to_string(id);
        out += "\n# " + one_line(node.path) + "\n";
        for (std::size_t child : node.offered) {
            const Command& sub = *nodes[child].command;
            // The names are offered in help mode too, as the words after help name a command. The
            // help entry itself is limited to the command mode, so it is not suggested after help.
            out += "complete -c " + name + " -n " + fish_quote(f + "_when " + at + " command help") + " -a " +
                   candidate(sub.name) + " -d " + fish_quote(one_line(sub.about)) + "\n";
        }
        if (node.offers_help) {
            out += "complete -c " + name + " -n " + fish_quote(f + "_when " + at + " command") + " -a " +
                   candidate(help_subcommand_name) + " -d " + fish_quote(help_subcommand_about) + "\n";
        }
        for (const Option& option : node.options) {
            // The value mode is included because the entry of the option before the cursor also
            // governs how its value is completed. The rest mode is left out, so no options appear
            // after -- or inside a trailing list.
            out += "complete -c " + name + " -n " + fish_quote(f + "_when " + at + " command value args");
            // Fish expects names without dashes, so one character is cut here and two from the
            // long name: -m gives m and --timeout gives timeout.
            if (!option.short_name.empty()) out += " -s " + fish_word(option.short_name.substr(1));
            if (!option.long_name.empty()) out += " -l " + fish_word(option.long_name.substr(2));
            // -x demands a value and offers no files. For a path, -r demands the value and -F
            // allows files despite the general ban. A plain flag gets neither.
            if (option.kind == ValueKind::Text) out += " -x";
            if (option.kind == ValueKind::Path) out += " -r -F";
            if (!option.about.empty()) out += " -d " + fish_quote(option.about);
            out += "\n";
        }
        const bool path_positional = std::any_of(node.positionals.begin(), node.positionals.end(),
                                                 [](const Positional& p) { return p.kind == ValueKind::Path; });
        // One rule per node is enough, however many paths it takes, since the condition checks at
        // run time whether the next positional is a path. A state of 2 args p satisfies it for
        // node 2, while 2 args t does not.
        if (path_positional) out += "complete -c " + name + " -n " + fish_quote(f + "_file_at " + at) + " -F\n";
    }
    return out;
}

}  // namespace

// The match is exact and case-sensitive; any other name gives an empty result for the caller to
// handle.
std::optional<Shell> shell_named(std::string_view name) {
    if (name == "bash") return Shell::Bash;
    if (name == "zsh") return Shell::Zsh;
    if (name == "fish") return Shell::Fish;
    return std::nullopt;
}

std::string render_completion(const Command& root, Shell shell) {
    // The nodes point into the caller's tree, so it has to stay alive and unchanged during the
    // call. The returned script owns its text and keeps no link to the tree.
    const std::vector<Node> nodes = Flattener().run(root);
    switch (shell) {
        case Shell::Bash: return render_bash(root, nodes);
        case Shell::Zsh: return render_zsh(root, nodes);
        case Shell::Fish: return render_fish(root, nodes);
    }
    // Reached only when shell holds a value outside the three enumerators; the result is then an
    // empty script.
    return {};
}

}  // namespace argot
