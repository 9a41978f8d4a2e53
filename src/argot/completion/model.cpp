#include "argot/completion/model.hpp"

#include <algorithm>

#include "argot/help.hpp"

namespace argot::completion {
namespace {

// ---- built-ins ---------------------------------------------------------------

// What the parser adds to a command by itself. The one place where completion
// decides about built-ins; the rest of the model only reads the result.
struct BuiltIns {
    std::vector<Option> options;               // -h/--help, and -V/--version where the command has a version
    std::optional<HelpSubcommand> subcommand;  // `help`, where the command has subcommands
};

bool names_child(const Command& command, std::string_view word) {
    return std::any_of(command.subcommands.begin(), command.subcommands.end(), [&](const Command* sub) {
        return sub != nullptr &&
               (sub->name == word || std::find(sub->aliases.begin(), sub->aliases.end(), word) != sub->aliases.end());
    });
}

BuiltIns built_ins_of(const Command& command) {
    BuiltIns built_ins;
    built_ins.options.push_back({.long_name = "--help", .short_name = "-h", .ends_parse = true, .about = "Print help"});
    if (!command.version.empty()) {
        built_ins.options.push_back(
            {.long_name = "--version", .short_name = "-V", .ends_parse = true, .about = "Print version"});
    }
    // A subcommand of the user's that is named `help` takes the word.
    if (command.has_subcommands() && !names_child(command, help_subcommand_name)) {
        built_ins.subcommand = HelpSubcommand{std::string(help_subcommand_name), std::string(help_subcommand_about)};
    }
    return built_ins;
}

// The parser answers a built-in's name itself, so a declared option of the
// same name is never reached.
bool is_built_in_name(const BuiltIns& built_ins, std::string_view name) {
    return std::any_of(built_ins.options.begin(), built_ins.options.end(),
                       [&](const Option& option) { return option.long_name == name || option.short_name == name; });
}

// ---- arguments ---------------------------------------------------------------

ValueKind kind_of(const Arg& arg) {
    if (!arg.takes_value()) return ValueKind::None;
    return arg.type.completion == ValueCompletion::Path ? ValueKind::Path : ValueKind::Text;
}

bool conflicts(const Arg& a, const Arg& b) {
    return std::find(a.conflicts.begin(), a.conflicts.end(), b.id) != a.conflicts.end();
}

std::vector<Option> options_of(const Command& command, const BuiltIns& built_ins) {
    std::vector<Option> out;
    std::vector<const Arg*> args;  // beside `out`: whose conflicts to read
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        Option option;
        const std::string long_name = arg.long_name.empty() ? "" : "--" + std::string(arg.long_name);
        const std::string short_name = arg.short_name == '\0' ? "" : std::string("-") + arg.short_name;
        if (!is_built_in_name(built_ins, long_name)) option.long_name = long_name;
        if (!is_built_in_name(built_ins, short_name)) option.short_name = short_name;
        if (option.long_name.empty() && option.short_name.empty()) continue;
        option.kind = kind_of(arg);
        option.repeatable = arg.is_list();
        // As help describes the argument.
        option.about = one_line(arg_description(arg));
        option.value_name = value_name_of(arg);
        out.push_back(std::move(option));
        args.push_back(&arg);
    }
    for (std::size_t a = 0; a < out.size(); ++a) {
        for (std::size_t b = 0; b < out.size(); ++b) {
            if (a == b || !(conflicts(*args[a], *args[b]) || conflicts(*args[b], *args[a]))) continue;
            for (const std::string* name : {&out[b].long_name, &out[b].short_name}) {
                if (!name->empty()) out[a].excludes.push_back(*name);
            }
        }
    }
    out.insert(out.end(), built_ins.options.begin(), built_ins.options.end());
    return out;
}

std::vector<Positional> positionals_of(const Command& command) {
    std::vector<Positional> out;
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        out.push_back({.kind = arg.type.completion == ValueCompletion::Path ? ValueKind::Path : ValueKind::Text,
                       .list = arg.is_list(),
                       .trailing = arg.is_list() && arg.trailing,
                       .required = arg.required && !arg.default_value,
                       .value_name = value_name_of(arg)});
    }
    return out;
}

// ---- the tree ----------------------------------------------------------------

class Flattener {
   public:
    Model run(const Command& root) {
        add(root, one_line(root.name));
        return Model{std::string(root.name), std::move(nodes_)};
    }

   private:
    NodeId add(const Command& command, std::string path) {
        const NodeId id = nodes_.size();
        const BuiltIns built_ins = built_ins_of(command);
        nodes_.push_back({.name = std::string(command.name),
                          .about = one_line(command.about),
                          .path = std::move(path),
                          .group = command.has_subcommands(),
                          .help = built_ins.subcommand,
                          .options = options_of(command, built_ins),
                          .positionals = positionals_of(command)});
        stack_.push_back(&command);
        for (const Command* sub : command.subcommands) {
            if (sub == nullptr || std::find(stack_.begin(), stack_.end(), sub) != stack_.end()) continue;
            const NodeId child = add(*sub, nodes_[id].path + " " + one_line(sub->name));
            Node& node = nodes_[id];
            const auto claim = [&](std::string_view word) {
                if (node.child(word)) return false;  // an earlier subcommand has it
                node.words.emplace_back(word, child);
                return true;
            };
            const bool named = claim(sub->name);
            for (std::string_view alias : sub->aliases) claim(alias);
            if (named && !sub->hidden) node.offered.push_back(child);
        }
        stack_.pop_back();
        return id;
    }

    std::vector<Node> nodes_;
    std::vector<const Command*> stack_;
};

}  // namespace

std::optional<NodeId> Node::child(std::string_view word) const {
    for (const auto& [name, id] : words) {
        if (name == word) return id;
    }
    return std::nullopt;
}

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

}  // namespace argot::completion
