#include "argot/output/usage.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "argot/decl/builtins.hpp"
#include "argot/text/text.hpp"

namespace argot {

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

bool has_options(const Command& command) {
    for (const Arg& arg : effective_args(command)) {
        if (!arg.is_positional() && !arg.ends_parse() && !arg.is_hidden && !arg.must_be_given()) return true;
    }
    return false;
}

std::string value_name_of(const Arg& arg) {
    return arg.value_name.empty() ? upper_snake(arg.id) : std::string(arg.value_name);
}

namespace usage {
namespace {

void add(Tokens& out, TokenRole role, std::string text) {
    out.push_back({role, std::move(text)});
}

void add_placeholder(Tokens& out, std::string name, bool required, char delimiter = '\0') {
    const TokenRole bracket = required ? TokenRole::Required : TokenRole::Optional;
    add(out, bracket, required ? "<" : "[");
    // A word may hold more values, after the delimiter: "ARCH[,ARCH...]".
    const std::string more = delimiter != '\0' ? name : std::string();
    add(out, TokenRole::Placeholder, std::move(name));
    if (delimiter != '\0') {
        add(out, TokenRole::Optional, "[");
        add(out, TokenRole::Separator, std::string(1, delimiter));
        add(out, TokenRole::Placeholder, more);
        add(out, TokenRole::Ellipsis, "...");
        add(out, TokenRole::Optional, "]");
    }
    add(out, bracket, required ? ">" : "]");
}

// The delimiter as the full forms show it; a message names the argument briefly.
char shown_delimiter(const Arg& arg, Form form) {
    return form == Form::Brief ? '\0' : arg.delimiter;
}

void add_positional(Tokens& out, const Arg& arg, bool required, Form form) {
    add_placeholder(out, value_name_of(arg), required, shown_delimiter(arg, form));
    if (arg.is_list()) add(out, TokenRole::Ellipsis, "...");
}

// "--[no-]force": both names of a negatable flag in one.
void add_long_name(Tokens& out, const Arg& arg, Form form) {
    if (!arg.negatable || form == Form::Brief) return add(out, TokenRole::Name, name(arg, NameForm::Long));
    add(out, TokenRole::Name, "--");
    add(out, TokenRole::Optional, "[");
    add(out, TokenRole::Name, "no-");
    add(out, TokenRole::Optional, "]");
    add(out, TokenRole::Name, std::string(arg.long_name));
}

void add_names(Tokens& out, const Arg& arg, Form form) {
    const bool has_short = arg.short_name != '\0';
    const bool has_long = !arg.long_name.empty();
    if (form == Form::Brief) return add(out, TokenRole::Name, name(arg));
    if (has_short) {
        add(out, TokenRole::Name, name(arg, NameForm::Short));
    } else if (form == Form::Aligned) {
        add(out, TokenRole::Padding, "  ");
    }
    if (!has_long) return;
    if (has_short) {
        add(out, TokenRole::Separator, ", ");
    } else if (form == Form::Aligned) {
        add(out, TokenRole::Padding, "  ");
    }
    add_long_name(out, arg, form);
}

// A group of which one must be given, by its members' names: " <--tar|--zip>".
void add_group(Tokens& out, const Command& command, const ArgGroup& group) {
    add(out, TokenRole::Separator, " ");
    add(out, TokenRole::Required, "<");
    bool first = true;
    for (const std::string_view& id : group.members) {
        const auto index = arg_index(command.args, id);
        if (!index || command.args[*index].is_hidden) continue;
        if (!first) add(out, TokenRole::Separator, "|");
        add(out, TokenRole::Name, name(command.args[*index]));
        first = false;
    }
    add(out, TokenRole::Required, ">");
}

}  // namespace

// Room for the most tokens each form can give, so that building one costs a
// single allocation.
constexpr std::size_t most_per_arg = 7;      // "-g", ", ", "--genre", " ", "<", "GENRE", ">"
constexpr std::size_t most_per_element = 5;  // " ", "[", "MODE", "]", "..."

Tokens of(const Arg& arg, Form form) {
    Tokens out;
    out.reserve(most_per_arg);
    if (arg.is_positional()) {
        add_positional(out, arg, form == Form::Brief || arg.must_be_given(), form);
        return out;
    }
    add_names(out, arg, form);
    if (arg.takes_value()) {
        add(out, TokenRole::Separator, " ");
        add_placeholder(out, value_name_of(arg), true, shown_delimiter(arg, form));
    }
    return out;
}

Tokens line(const CommandPath& path) {
    const Command& command = *path.command;
    Tokens out;
    out.reserve(1 + most_per_element * (command.args.size() + 2));
    add(out, TokenRole::Name, path_name(path));
    // Options that must be given are part of every use, so they are spelled out.
    for (const Arg& arg : command.args) {
        if (arg.is_positional() || arg.is_hidden || !arg.must_be_given()) continue;
        add(out, TokenRole::Separator, " ");
        for (Token& token : of(arg, Form::Brief)) out.push_back(std::move(token));
    }
    for (const ArgGroup& group : command.groups) {
        if (group.required) add_group(out, command, group);
    }
    if (has_options(command)) {
        add(out, TokenRole::Separator, " ");
        add_placeholder(out, "OPTIONS", false);
    }
    for (const Arg& arg : command.args) {
        if (!arg.is_positional() || arg.is_hidden) continue;
        add(out, TokenRole::Separator, " ");
        add_positional(out, arg, arg.must_be_given(), Form::Full);
    }
    if (command.has_subcommands()) {
        add(out, TokenRole::Separator, " ");
        add_placeholder(out, "COMMAND", command.subcommand_required);
    }
    return out;
}

std::string plain(const Tokens& tokens) {
    std::string out;
    for (const Token& token : tokens) out += token.text;
    return out;
}

std::string display(const Arg& arg) {
    return plain(of(arg, Form::Brief));
}

std::string name(const Arg& arg, NameForm form) {
    switch (form) {
        case NameForm::Long: return "--" + std::string(arg.long_name);
        case NameForm::Negated: return "--no-" + std::string(arg.long_name);
        case NameForm::Short: break;
    }
    return std::string("-") + arg.short_name;
}

std::string name(const Arg& arg) {
    if (!arg.long_name.empty()) return name(arg, NameForm::Long);
    if (arg.short_name != '\0') return name(arg, NameForm::Short);
    return std::string(arg.id);
}

}  // namespace usage

std::string render_usage(const CommandPath& path) {
    std::string out = "Usage: ";
    for (const usage::Token& token : usage::line(path)) out += token.text;
    return out;
}

}  // namespace argot
