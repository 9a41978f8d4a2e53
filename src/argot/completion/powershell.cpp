// The PowerShell script: the model as PowerShell data, then program.ps1, all
// in one script block, registered for the program's name and the name with
// .exe, as Windows runs it.
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/model.hpp"
#include "argot/completion/quote.hpp"
#include "argot/completion/shells.hpp"

namespace argot::completion {

// A const at namespace scope is local to its file unless declared extern, so the definition needs
// extern as well for this name to link.
extern const std::string_view powershell_program;

namespace {

// Joins items that are already PowerShell source: nothing is quoted here, so callers pass words
// through `quoted` or ps_quote first. No items give `@()`, and a single one still gives an array.
std::string array(const std::vector<std::string>& items) {
    std::string out = "@(";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "" : ", ") + items[i];
    return out + ")";
}

std::vector<std::string> quoted(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& word : words) out.push_back(ps_quote(word));
    return out;
}

// A delimited list's delimiter, as one more entry: none for most.
std::string delimiter_entry(char delimiter) {
    return delimiter == '\0' ? std::string() : "; Delimiter = " + ps_quote(std::string(1, delimiter));
}

std::string option_entry(const Option& option) {
    return "@{ Names = " + array(quoted(option.names())) + "; Kind = '" + kind_letter(option.kind) +
           "'; Key = " + ps_quote(option.key) + "; Marks = " + array(quoted(option.marks)) +
           "; About = " + ps_quote(option.about) + "; Choices = " + array(quoted(option.words)) +
           delimiter_entry(option.delimiter) + " }";
}

std::string node_entry(const Node& node) {
    std::vector<std::string> words;
    // Flattened to pairs, the word and then the child's index: "live" and its alias "l" for node 1
    // give `@('live', 1, 'l', 1)`. The index holds in the script because write_powershell writes
    // the nodes in the model's order.
    for (const auto& [word, child] : node.words) {
        words.push_back(ps_quote(word));
        words.push_back(std::to_string(child));
    }
    std::vector<std::string> offers;
    for (const Offer& offer : node.offers) {
        offers.push_back(ps_quote(offer.word));
        offers.push_back(ps_quote(offer.about));
    }
    // The path stands in a comment, unquoted, so it must be one line: a line break would end the
    // comment and leave the rest to be read as code.
    std::string out = "    # " + node.path + "\n    @{\n";
    out += "        Words = " + array(words) + "\n";
    out += "        Offers = " + array(offers) + "\n";
    out += "        Help = " + (node.help ? array(quoted({node.help->word, node.help->about})) : "$null") + "\n";
    // The std::string starts the concatenation, as two character pointers cannot be added.
    out += std::string("        Group = ") + (node.group ? "$true" : "$false") + "\n";
    out += "        Options = @(\n";
    // Entries need no commas: inside `@( )` PowerShell collects what each line yields.
    for (const Option& option : node.options) out += "            " + option_entry(option) + "\n";
    out += "        )\n        Positionals = @(\n";
    for (const Positional& p : node.positionals) {
        out += "            @{ Code = '" + positional_code(p) + "'; Choices = " + array(quoted(p.words)) +
               delimiter_entry(p.delimiter) + " }\n";
    }
    return out + "        )\n    }\n";
}

}  // namespace

// The data comes before the program text, so `$names` and `$nodes` are set when that text runs. `&
// { }` runs it all in a scope of its own, which keeps these variables out of the user's session.
std::string write_powershell(const Model& model) {
    std::string out = script_header("PowerShell", model.program);
    out += "# Load it from $PROFILE: . <this file>\n\n& {\n";
    out += "$names = " + array(quoted({model.program, model.program + ".exe"})) + "\n";
    out += "$nodes = @(\n";
    for (const Node& node : model.nodes) out += node_entry(node);
    out += ")\n\n" + for_kinds(powershell_program, declared_kinds(model)) + "}\n";
    return out;
}

}  // namespace argot::completion
