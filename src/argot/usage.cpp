/*
 * Builds the short texts that name a command or an argument. render_usage joins the command path,
 * a marker for options, the positionals and a marker for subcommands. path_name and
 * inherited_globals both climb the parent links, which run from the innermost command outwards,
 * and give their results in the opposite order.
 */
#include "argot/usage.hpp"

#include "argot/builtins.hpp"
#include "argot/text.hpp"

namespace argot {

std::string positional_usage(const Arg& arg) {
    const std::string name = value_name_of(arg);
    // Square brackets mark an argument that may be left out; arg_display puts angle brackets round
    // a positional either way.
    std::string out = arg.must_be_given() ? "<" + name + ">" : "[" + name + "]";
    if (arg.is_list()) out += "...";
    return out;
}

bool has_options(const Command& command) {
    for (const Arg& arg : effective_args(command)) {
        if (!arg.is_positional() && !arg.ends_parse()) return true;
    }
    return false;
}

std::string path_name(const CommandPath& path) {
    std::vector<std::string_view> names;
    for (const CommandPath* p = &path; p != nullptr; p = p->parent) names.push_back(p->command->name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += ' ';
        out += *it;
    }
    return out;
}

std::string value_name_of(const Arg& arg) {
    return arg.value_name.empty() ? upper_snake(arg.id) : std::string(arg.value_name);
}

std::vector<const Arg*> inherited_globals(const CommandPath& path) {
    std::vector<const Arg*> out;
    // Starts at the parent, since the command's own arguments are not inherited.
    for (const CommandPath* p = path.parent; p != nullptr; p = p->parent) {
        const auto args = p->command->args;
        // Outermost first: insert each level's before those of the levels below it.
        std::size_t at = 0;
        // `at` restarts at 0 for each level and grows with each insert, which keeps declaration
        // order within a level: c from the parent, then a and b from the root, gives a, b, c.
        for (const Arg& arg : args) {
            if (arg.global && !arg.is_positional()) out.insert(out.begin() + static_cast<std::ptrdiff_t>(at++), &arg);
        }
    }
    return out;
}

std::string arg_display(const Arg& arg) {
    if (arg.is_positional()) {
        std::string out = "<" + value_name_of(arg) + ">";
        if (arg.is_list()) out += "...";
        return out;
    }
    // The short name is shown only when there is no long one.
    std::string out = arg.long_name.empty() ? std::string("-") + arg.short_name : "--" + std::string(arg.long_name);
    if (arg.takes_value()) out += " <" + value_name_of(arg) + ">";
    return out;
}

std::string render_usage(const CommandPath& path) {
    const Command& command = *path.command;
    std::string out = "Usage: " + path_name(path);
    if (has_options(command)) out += " [OPTIONS]";
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) out += " " + positional_usage(arg);
    }
    if (command.has_subcommands()) out += command.subcommand_required ? " <COMMAND>" : " [COMMAND]";
    return out;
}

}  // namespace argot
