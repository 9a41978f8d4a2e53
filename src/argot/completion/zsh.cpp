// The zsh script: program.zsh, then the model as lookup functions and one
// _arguments call per command, then the lines that register it.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/model.hpp"
#include "argot/completion/quote.hpp"
#include "argot/completion/shells.hpp"

namespace argot::completion {

extern const std::string_view zsh_program;

namespace {

// Text inside the brackets of a rule of _arguments.
std::string bracketed(std::string_view text) {
    std::string out;
    for (char c : one_line(text)) {
        if (c == '\\' || c == '[' || c == ']' || c == ':') out += '\\';
        out += c;
    }
    return out;
}

// A message or name between the colons of a rule of _arguments or an item of _describe.
std::string colon_safe(std::string_view text) {
    std::string out;
    for (char c : one_line(text)) {
        if (c == '\\' || c == ':') out += '\\';
        out += c;
    }
    return out;
}

// A word as the shell reads it, and _arguments too: every character that
// could mean something there is escaped.
std::string escaped(std::string_view word) {
    std::string out;
    for (char c : word) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && (static_cast<unsigned char>(c) < 0x80)) out += '\\';
        out += c;
    }
    return out;
}

// The action offers a choice's words through the program's _choices, which
// keeps their declared order and, in a delimited list's word, completes the
// last piece: `{_rook__choices , a b c}`.
std::string words_action(const std::string& entry_function, const std::vector<std::string>& words, char delimiter) {
    std::string out = "{" + entry_function + "__choices " + (delimiter == '\0' ? "''" : escaped({&delimiter, 1}));
    for (const std::string& word : words) out += " " + escaped(word);
    return out + "}";
}

std::string action(const std::string& entry_function, ValueKind kind, const std::vector<std::string>& words,
                   char delimiter) {
    switch (kind) {
        case ValueKind::Path: return "_files";
        case ValueKind::Directory: return "_files -/";
        // External commands: a value names a program to run, which no
        // function, alias or builtin of the shell is.
        case ValueKind::Executable: return "_command_names -e";
        case ValueKind::Words: return words_action(entry_function, words, delimiter);
        case ValueKind::None:
        case ValueKind::Nothing:
        case ValueKind::Text: break;
    }
    return " ";
}

std::vector<std::string> option_rules(const std::string& entry_function, const Option& option) {
    std::vector<std::string> names;
    for (const std::string* name : {&option.short_name, &option.long_name}) {
        if (!name->empty()) names.push_back(*name);
    }
    std::string exclusion;
    if (option.ends_parse) {
        exclusion = "(- *)";
    } else {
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
        if (option.kind != ValueKind::None) rule += name.starts_with("--") ? "=" : "+";
        if (!option.about.empty()) rule += "[" + bracketed(option.about) + "]";
        if (option.kind != ValueKind::None)
            rule += ":" + colon_safe(option.value_name) + ":" +
                    action(entry_function, option.kind, option.words, option.delimiter);
        rules.push_back(sh_quote(rule));
    }
    return rules;
}

std::string positional_rule(const std::string& entry_function, const Positional& p) {
    std::string rule;
    if (p.list) {
        // A trailing list takes every later word, so no option follows its first.
        rule = p.trailing ? "(-)*:" : "*:";
    } else {
        rule = p.required ? ":" : "::";
    }
    std::string act;
    if (p.kind == ValueKind::Text || p.kind == ValueKind::Nothing) {
        // Any word, so only described; but not where an option is being
        // typed, or _arguments would list a unique option without putting it
        // on the line. The name is shown, never run: letters and digits only.
        std::string shown;
        for (char c : p.value_name) shown += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        act = "{[[ $PREFIX == -* ]] || _message -e " + (shown.empty() ? std::string("value") : shown) + "}";
    } else {
        // A word that begins with a dash is read as options: not offered
        // (_arguments cannot tell whether a -- came before).
        std::vector<std::string> words;
        for (const std::string& word : p.words) {
            if (!word.starts_with('-')) words.push_back(word);
        }
        act = action(entry_function, p.kind, words, p.delimiter);
    }
    return sh_quote(rule + colon_safe(p.value_name) + ":" + act);
}

std::string subcommands_function(const std::string& entry_function, const Model& model) {
    std::string out = entry_function + "__subcommands() {\n    case $1 in\n";
    for (NodeId id = 0; id < model.nodes.size(); ++id) {
        const Node& node = model.nodes[id];
        if (node.offers.empty()) continue;
        out += "        (" + std::to_string(id) + ")  # " + node.path + "\n            reply=(\n";
        for (const Offer& offer : node.offers) {
            out += "                " + sh_quote(colon_safe(offer.word) + ":" + offer.about) + "\n";
        }
        out += "            )\n            ;;\n";
    }
    return out + "        (*) reply=() ;;\n    esac\n}\n";
}

std::string child_function(const std::string& entry_function, const Model& model) {
    std::string out = entry_function + "__child() {\n    case \"$1 $2\" in\n";
    for (const ChildRow& row : model.children) {
        out += "        (" + sh_quote(std::to_string(row.node) + " " + row.word) +
               ") REPLY=" + std::to_string(row.child) + " ;;\n";
    }
    return out + "        (*) return 1 ;;\n    esac\n}\n";
}

std::string node_function(const std::string& entry_function, NodeId id, const Node& node) {
    std::vector<std::string> rules;
    for (const Option& option : node.options) {
        for (std::string& rule : option_rules(entry_function, option)) rules.push_back(std::move(rule));
    }
    if (node.group) {
        rules.emplace_back("': :->command'");
        rules.emplace_back("'*:: :->args'");
    } else {
        for (const Positional& p : node.positionals) rules.push_back(positional_rule(entry_function, p));
    }
    std::string out = "# " + node.path + "\n" + entry_function + "__" + std::to_string(id) + "() {\n";
    if (node.group) {
        // -A: the words after the subcommand are its own, so an option of
        // this node given there (a global) does not end its completion here.
        out +=
            "    local curcontext=$curcontext state state_descr line ret=1\n"
            "    local -a reply\n"
            "    typeset -A opt_args\n"
            "    _arguments -C -s -S -A '-*'";
    } else {
        out += "    _arguments -s -S";
    }
    for (const std::string& rule : rules) out += " \\\n        " + rule;
    if (!node.group) return out + "\n}\n";

    out += " && ret=0\n    case $state in\n        (command)\n";
    out += "            " + entry_function + "__subcommands " + std::to_string(id) + "\n";
    if (node.help) {
        out += "            reply+=(" + sh_quote(colon_safe(node.help->word) + ":" + node.help->about) + ")\n";
    }
    out +=
        "            _describe -t commands " + sh_quote(node.path + " command") + " reply && ret=0\n            ;;\n";
    const std::string help_word = node.help ? sh_quote(node.help->word) : std::string("''");
    out += "        (args)\n            " + entry_function + "__descend " + std::to_string(id) + " " + help_word +
           " && ret=0\n            ;;\n";
    return out + "    esac\n    return ret\n}\n";
}

}  // namespace

std::string write_zsh(const Model& model) {
    const std::string prefix = identifier(model.program);
    const std::string entry_function = "_" + prefix;
    const std::string name = sh_word(model.program);
    std::string out = "#compdef " + name + "\n" + script_header("zsh", model.program);
    out += "\n" + fill_program(zsh_program, prefix);
    out += "\n" + subcommands_function(entry_function, model);
    out += "\n" + child_function(entry_function, model);
    for (NodeId id = 0; id < model.nodes.size(); ++id) out += "\n" + node_function(entry_function, id, model.nodes[id]);
    out += "\nif [[ $funcstack[1] == " + sh_quote(entry_function) + " ]]; then\n    " + entry_function +
           " \"$@\"\nelse\n    compdef " + entry_function + " " + name + "\nfi\n";
    return out;
}

}  // namespace argot::completion
