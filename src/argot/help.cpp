/*
 * Builds usage, help and version text as strings from a command's declaration. For the full help,
 * rows are gathered first from the effective subcommands and arguments, then one column width is
 * measured over them, and only then are the sections laid out. Usage and help share the same forms
 * for value names and positionals, so an argument reads alike in both.
 */
#include "argot/help.hpp"

#include <algorithm>
#include <vector>

#include "argot/builtins.hpp"
#include "argot/text.hpp"

namespace argot {
namespace {

struct Row {
    std::string left;
    std::string right;
};

// Angle brackets mark a positional that must be given, square ones one that may be left out. A
// list puts its dots outside the bracket, as in "[FILE]...".
std::string positional_usage(const Arg& arg) {
    const std::string name = value_name_of(arg);
    std::string out = arg.must_be_given() ? "<" + name + ">" : "[" + name + "]";
    if (arg.is_list()) out += "...";
    return out;
}

// Long names line up whether or not there is a short one: "-t, " and the four spaces that stand in
// for it are equally wide.
std::string option_left(const Arg& arg) {
    std::string out = arg.short_name != '\0' ? std::string("-") + arg.short_name : "  ";
    if (!arg.long_name.empty()) {
        out += arg.short_name != '\0' ? ", " : "  ";
        out += "--";
        out += arg.long_name;
    }
    if (arg.takes_value()) out += " <" + value_name_of(arg) + ">";
    return out;
}

void append_section(std::string& out, std::string_view title, const std::vector<Row>& rows, std::size_t width) {
    if (rows.empty()) return;
    out += "\n";
    out += title;
    out += ":\n";
    for (const Row& row : rows) {
        std::string line = "  " + row.left;
        if (!row.right.empty()) {
            // `width` must be at least the size of each left cell, as the unsigned subtraction
            // would wrap otherwise. With width 10 and a left cell of 4, 8 spaces follow, so the
            // right column starts after 14 characters, indent included. Rows without a right cell
            // get no trailing spaces.
            line.append(width - row.left.size() + 2, ' ');
            line += row.right;
        }
        out += line + "\n";
    }
}

}  // namespace

bool has_options(const Command& command) {
    for (const Arg& arg : effective_args(command)) {
        if (!arg.is_positional() && !arg.ends_parse()) return true;
    }
    return false;
}

std::string path_name(const CommandPath& path) {
    std::vector<std::string_view> names;
    // The chain runs from the innermost command outwards, so the names are gathered that way and
    // joined in reverse.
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

std::string arg_description(const Arg& arg) {
    std::string out(arg.help);
    // A default is shown only for an argument that takes a value. With no help text, the bracket
    // stands alone without a leading space.
    if (arg.default_value && arg.takes_value()) {
        if (!out.empty()) out += ' ';
        out += "[default: " + std::string(*arg.default_value) + "]";
    }
    return out;
}

// A positional gets angle brackets here whether or not it must be given, unlike in
// positional_usage. An option goes by its long name, and by the short one only when it has no long
// name.
std::string arg_display(const Arg& arg) {
    if (arg.is_positional()) {
        std::string out = "<" + value_name_of(arg) + ">";
        if (arg.is_list()) out += "...";
        return out;
    }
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

std::string render_help(const CommandPath& path) {
    const Command& command = *path.command;
    std::vector<Row> commands;
    std::vector<Row> arguments;
    std::vector<Row> options;
    for (const Command* sub : effective_subcommands(command)) {
        // Hidden subcommands are dropped before the width is measured, so a long hidden name
        // doesn't widen the column.
        if (sub != nullptr && !sub->hidden) commands.push_back({std::string(sub->name), std::string(sub->about)});
    }
    for (const Arg& arg : effective_args(command)) {
        if (arg.is_positional()) {
            arguments.push_back({positional_usage(arg), arg_description(arg)});
        } else {
            options.push_back({option_left(arg), arg_description(arg)});
        }
    }

    // One width over all three lists keeps the right column aligned across sections, and gives
    // append_section the bound it relies on.
    std::size_t width = 0;
    for (const auto* rows : {&commands, &arguments, &options}) {
        for (const Row& row : *rows) width = std::max(width, row.left.size());
    }
    std::string out;
    if (!command.about.empty()) out += std::string(command.about) + "\n\n";
    out += render_usage(path) + "\n";
    append_section(out, "Commands", commands, width);
    append_section(out, "Arguments", arguments, width);
    append_section(out, "Options", options, width);
    return out;
}

std::string render_version(const Command& command) {
    return std::string(command.name) + " " + std::string(command.version) + "\n";
}

}  // namespace argot
