// The bash script: program.bash, then the model as the three lookup functions
// that it calls.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/completion/model.hpp"
#include "argot/completion/quote.hpp"
#include "argot/completion/shells.hpp"

namespace argot::completion {

// A const at namespace scope has internal linkage unless declared extern. The declaration also
// sits outside the unnamed namespace below, where the name would be private to this source.
extern const std::string_view bash_program;

namespace {

// `name=(a b c)`, or nothing for an empty list.
std::string array_line(const std::string& name, const std::vector<std::string>& items) {
    // Leaving the line out still gives the script an empty array, because the generated `_node`
    // function clears every one of these arrays before its case.
    if (items.empty()) return "";
    std::string out = "            " + name + "=(";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "" : " ") + sh_word(items[i]);
    return out + ")\n";
}

// Writes the function that loads one node's tables into shell variables, with one case branch per
// node id. `_opts` and `_keys` are parallel arrays: entry i of one belongs to entry i of the
// other, so both must grow together.
std::string node_function(const std::string& entry_function, const Model& model) {
    std::string out = entry_function + "_node() {\n";
    // The reset comes before the case because array_line and the group lines are written only when
    // they have something to set. Without it, values of the node loaded before would remain.
    out += "    " + entry_function + "_subs=() " + entry_function + "_opts=() " + entry_function + "_keys=() " +
           entry_function + "_shorts=() " + entry_function + "_marking=() " + entry_function + "_pos=() " +
           entry_function + "_group=0 " + entry_function + "_help=\n";
    out += "    case $1 in\n";
    for (NodeId id = 0; id < model.nodes.size(); ++id) {
        const Node& node = model.nodes[id];
        std::vector<std::string> subs;
        for (const Offer& offer : node.offers) subs.push_back(offer.word);
        std::vector<std::string> options;
        std::vector<std::string> keys;
        std::vector<std::string> shorts;
        std::vector<std::string> marking;
        for (const Option& option : node.options) {
            // Every spelling repeats the option's key. An option `--force`/`-f` declared at node 3
            // gives `_opts=(--force -f)` and `_keys=(3--force 3--force)`. names() returns a new
            // vector, so moving its strings leaves the option itself whole.
            for (std::string& name : option.names()) {
                options.push_back(std::move(name));
                keys.push_back(option.key);
            }
            // The last two lists hold short names only: `_shorts` those that take a value,
            // `_marking` those that mark at least one key. One option can be in both.
            if (option.short_name.empty()) continue;
            if (option.kind != ValueKind::None) shorts.push_back(option.short_name);
            if (!option.marks.empty()) marking.push_back(option.short_name);
        }
        std::vector<std::string> positionals;
        for (const Positional& p : node.positionals) positionals.push_back(positional_code(p));

        // The path ends up in a shell comment, so it must stay on one line; the model builds it
        // from names passed through one_line.
        out += "        " + std::to_string(id) + ")  # " + node.path + "\n";
        out += array_line(entry_function + "_subs", subs);
        if (node.group) {
            out += "            " + entry_function + "_group=1";
            if (node.help) out += " " + entry_function + "_help=" + sh_word(node.help->word);
            out += "\n";
        }
        out += array_line(entry_function + "_opts", options);
        out += array_line(entry_function + "_keys", keys);
        out += array_line(entry_function + "_shorts", shorts);
        out += array_line(entry_function + "_marking", marking);
        out += array_line(entry_function + "_pos", positionals);
        out += "            ;;\n";
    }
    return out + "    esac\n}\n";
}

// Writes the lookup from a node id and a word to the child's id, left in `_next`. An unknown pair
// returns 1 and leaves `_next` as it was, so the status has to be read before the variable.
std::string child_function(const std::string& entry_function, const Model& model) {
    std::string out = entry_function + "_child() {\n    case \"$1 $2\" in\n";
    for (const ChildRow& row : model.children) {
        // Id and word are quoted together as one pattern, since bash matches the quoted part of a
        // case pattern literally. A `*` or a space in a word then stands for itself.
        out += "        " + sh_quote(std::to_string(row.node) + " " + row.word) + ") " + entry_function +
               "_next=" + std::to_string(row.child) + " ;;\n";
    }
    return out + "        *) return 1 ;;\n    esac\n}\n";
}

// Writes the lookup from a node and an option name to the kind of its value and the keys it marks.
// Each name has its own branch, so the long and the short spelling give the same answer.
std::string option_function(const std::string& entry_function, const Model& model) {
    std::string out = entry_function + "_option() {\n    case \"$1 $2\" in\n";
    for (NodeId id = 0; id < model.nodes.size(); ++id) {
        for (const Option& option : model.nodes[id].options) {
            // The default branch already answers `f` with no marks, which is just what such an
            // option would get. A counted flag in conflict with nothing is one example.
            if (option.kind == ValueKind::None && option.marks.empty()) continue;
            std::string marks;
            for (const std::string& mark : option.marks) marks += (marks.empty() ? "" : " ") + sh_word(mark);
            for (const std::string& name : option.names()) {
                out += "        " + sh_quote(std::to_string(id) + " " + name) + ") " + entry_function +
                       "_kind=" + kind_letter(option.kind) + " " + entry_function + "_marks=(" + marks + ") ;;\n";
            }
        }
    }
    return out + "        *) " + entry_function + "_kind=f " + entry_function + "_marks=() ;;\n    esac\n}\n";
}

// Keyed by node and option name, or by node and the positional's index from
// 0: an option name begins with a dash, so the two never meet.
std::string choices_function(const std::string& entry_function, const Model& model) {
    // The delimiter is cleared ahead of the case because only rows that have one set it. `_words`
    // needs no such reset: every branch assigns it, the default one included.
    std::string out = entry_function + "_choices() {\n    " + entry_function + "_delim=\n    case \"$1 $2\" in\n";
    const auto entry = [&](const std::string& key, const ChoiceRow& row) {
        out += "        " + sh_quote(key) + ") " + entry_function + "_words=(";
        for (std::size_t i = 0; i < row.words.size(); ++i) out += (i == 0 ? "" : " ") + sh_word(row.words[i]);
        out += ")";
        if (row.delimiter != '\0') out += " " + entry_function + "_delim=" + sh_word(std::string(1, row.delimiter));
        out += " ;;\n";
    };
    for (const ChoiceRow& row : model.choices) {
        const std::string node = std::to_string(row.node) + " ";
        if (const auto* option = std::get_if<OptionNames>(&row.of)) {
            // One row becomes a branch per spelling: `--color`/`-c` at node 2 gives the patterns
            // `2 --color` and `2 -c`, both with the same words.
            for (const std::string& name : option->names) entry(node + name, row);
        } else {
            entry(node + std::to_string(std::get<PositionalIndex>(row.of).index), row);
        }
    }
    return out + "        *) " + entry_function + "_words=() ;;\n    esac\n}\n";
}

}  // namespace

// Puts the script together. The program text is first cut down to the value kinds that the model
// declares, then given the prefix. The generated functions and their variables all start with the
// same `_` and prefix that `complete -F` registers on the last line, so a change to the prefix has
// to reach all of them.
std::string write_bash(const Model& model) {
    const std::string prefix = identifier(model.program);
    const std::string entry_function = "_" + prefix;
    std::string out = script_header("bash", model.program);
    out += "\n" + fill_program(for_kinds(bash_program, declared_kinds(model)), prefix);
    out += "\n" + node_function(entry_function, model);
    out += "\n" + child_function(entry_function, model);
    out += "\n" + option_function(entry_function, model);
    out += "\n" + choices_function(entry_function, model);
    out += "\ncomplete -F " + entry_function + " " + sh_word(model.program) + "\n";
    return out;
}

}  // namespace argot::completion
