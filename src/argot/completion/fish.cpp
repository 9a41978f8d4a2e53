// The fish script: program.fish, then the model as the one function that
// loads a node, then the line that hands every Tab to the program.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/completion/model.hpp"
#include "argot/completion/quote.hpp"
#include "argot/completion/shells.hpp"

namespace argot::completion {

extern const std::string_view fish_program;

namespace {

// A candidate line as the program prints it: the word, a tab, the about.
// Printed lines are never expanded again, so one quoting is enough.
std::string candidate(std::string_view word, std::string_view about) {
    return fish_quote(one_line(word)) + "\\t" + fish_quote(about);
}

// A short option's letter as a regular expression takes it, in brackets or
// out: a backslash makes any character literal.
std::string regex_letter(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) == 0 ? std::string{'\\', letter} : std::string(1, letter);
}

// The letters of the node's short options that take a value.
std::string valued_letters(const Node& node) {
    std::string letters;
    for (const Option& option : node.options) {
        if (option.kind == ValueKind::None || option.short_name.size() != 2) continue;
        letters += regex_letter(option.short_name[1]);
    }
    return letters;
}

// A regular expression for a word of short options run together whose last
// letter, and no other, is an option that takes a value; empty when no short
// option of the node takes one.
std::string cluster_pattern(const Node& node) {
    const std::string letters = valued_letters(node);
    if (letters.empty()) return "";
    return "^-[^" + letters + "]*[" + letters + "]$";
}

// A regular expression for such a word in which one of `letters` is an
// option: up to the first letter that takes a value, or that one.
std::string given_pattern(const Node& node, const std::string& letters) {
    const std::string valued = valued_letters(node);
    return (valued.empty() ? std::string("^-.*[") : "^-[^" + valued + "]*[") + letters + "]";
}

std::string set_line(std::string_view name, const std::vector<std::string>& items) {
    if (items.empty()) return "";
    std::string out = "            set " + std::string(name);
    for (const std::string& item : items) out += " " + item;
    return out + "\n";
}

std::vector<std::string> words_of(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (const std::string& item : items) out.push_back(fish_word(item));
    return out;
}

std::string node_case(const Model& model, NodeId id) {
    const Node& node = model.nodes[id];
    std::vector<std::string> sub_words;
    std::vector<std::string> sub_ids;
    for (const auto& [word, child] : node.words) {
        sub_words.push_back(word);
        sub_ids.push_back(std::to_string(child));
    }
    // Fish keeps the order given (a choice's words keep theirs): the
    // subcommands, help among them, and the options are given sorted, as
    // the program's own answer is.
    std::vector<std::pair<std::string, std::string>> offers;
    for (const Offer& offer : node.offers) offers.emplace_back(offer.word, candidate(offer.word, offer.about));
    if (node.help) offers.emplace_back(node.help->word, candidate(node.help->word, node.help->about));
    std::sort(offers.begin(), offers.end());
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> sorted_options;
    std::vector<std::string> options;
    std::vector<std::string> option_keys;
    std::vector<std::string> marking;
    std::vector<std::string> marks;
    std::string marking_letters;
    std::vector<std::string> short_patterns;
    std::vector<std::string> short_marks;
    std::vector<std::string> valued;
    std::vector<std::string> valued_kinds;
    for (const Option& option : node.options) {
        std::string joined;
        for (const std::string& mark : option.marks) joined += (joined.empty() ? "" : " ") + mark;
        for (const std::string& name : option.names()) {
            sorted_options.push_back({name, {candidate(name, option.about), fish_word(option.key)}});
            if (!joined.empty()) {
                marking.push_back(fish_word(name));
                marks.push_back(fish_quote(joined));
            }
            if (!joined.empty() && name.size() == 2 && name == option.short_name) {
                marking_letters += regex_letter(name[1]);
                short_patterns.push_back(fish_quote(given_pattern(node, regex_letter(name[1]))));
                short_marks.push_back(fish_quote(joined));
            }
            if (option.kind == ValueKind::None) continue;
            valued.push_back(name);
            valued_kinds.emplace_back(1, kind_letter(option.kind));
        }
    }
    std::sort(sorted_options.begin(), sorted_options.end());
    for (auto& [name, line_and_key] : sorted_options) {
        options.push_back(std::move(line_and_key.first));
        option_keys.push_back(std::move(line_and_key.second));
    }
    std::vector<std::string> positionals;
    for (const Positional& p : node.positionals) positionals.push_back(positional_code(p));

    std::string out = "        case " + std::to_string(id) + "  # " + node.path + "\n";
    out += set_line("sub_words", words_of(sub_words));
    out += set_line("sub_ids", sub_ids);
    std::vector<std::string> offer_lines;
    for (auto& [word, line] : offers) offer_lines.push_back(std::move(line));
    out += set_line("offers", offer_lines);
    if (node.help) {
        out += set_line("help_word", {fish_word(node.help->word)});
        out += set_line("help_offer", {candidate(node.help->word, node.help->about)});
    }
    out += set_line("options", options);
    out += set_line("option_keys", option_keys);
    out += set_line("marking", marking);
    out += set_line("marks", marks);
    out += set_line("valued", words_of(valued));
    out += set_line("valued_kinds", valued_kinds);
    if (const std::string pattern = cluster_pattern(node); !pattern.empty()) {
        out += set_line("cluster", {fish_quote(pattern)});
    }
    if (!marking_letters.empty()) {
        out += set_line("marking_pattern", {fish_quote(given_pattern(node, marking_letters))});
        out += set_line("short_patterns", short_patterns);
        out += set_line("short_marks", short_marks);
    }
    out += set_line("positionals", words_of(positionals));
    if (node.group) out += set_line("group", {"1"});
    return out;
}

std::string node_function(const std::string& entry_function, const Model& model) {
    std::string out = "function " + entry_function + "_node --no-scope-shadowing\n";
    for (std::string_view name : {"sub_words", "sub_ids", "offers", "help_word", "help_offer", "options", "option_keys",
                                  "marking", "marks", "valued", "valued_kinds", "cluster", "marking_pattern",
                                  "short_patterns", "short_marks", "positionals", "group"}) {
        out += "    set " + std::string(name) + "\n";
    }
    out += "    switch $argv[1]\n";
    for (NodeId id = 0; id < model.nodes.size(); ++id) out += node_case(model, id);
    return out + "    end\nend\n";
}

// Keyed by node and option name, or by node and the positional's index from
// 1: an option name begins with a dash, so the two never meet. Sets the
// caller's choices and, for a delimited list, delimiter.
std::string choices_function(const std::string& entry_function, const Model& model) {
    std::string out =
        "function " + entry_function + "_choices --no-scope-shadowing\n    switch \"$argv[1] $argv[2]\"\n";
    const auto entry = [&](const std::vector<std::string>& keys, const ChoiceRow& row) {
        out += "        case";
        for (const std::string& key : keys) out += " " + fish_quote(key);
        out += "\n            set choices";
        for (const std::string& word : row.words) out += " " + fish_word(word);
        out += "\n";
        if (row.delimiter != '\0')
            out += "            set delimiter " + fish_word(std::string(1, row.delimiter)) + "\n";
    };
    for (const ChoiceRow& row : model.choices) {
        const std::string node = std::to_string(row.node) + " ";
        std::vector<std::string> keys;
        if (const auto* option = std::get_if<OptionNames>(&row.of)) {
            for (const std::string& name : option->names) keys.push_back(node + name);
        } else {
            keys.push_back(node + std::to_string(std::get<PositionalIndex>(row.of).index + 1));
        }
        entry(keys, row);
    }
    return out + "    end\nend\n";
}

}  // namespace

std::string write_fish(const Model& model) {
    const std::string prefix = identifier(model.program);
    const std::string entry_function = "__" + prefix;
    std::string out = script_header("fish", model.program);
    out += "\n" + fill_program(for_kinds(fish_program, declared_kinds(model)), prefix);
    out += "\n" + node_function(entry_function, model);
    out += "\n" + choices_function(entry_function, model);
    out += "\ncomplete -c " + fish_word(model.program) + " -f -k -a " +
           fish_quote("(" + entry_function + "_complete)") + "\n";
    return out;
}

}  // namespace argot::completion
