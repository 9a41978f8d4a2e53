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

// Where tokens go: into a list of them, or as their text alone (help's
// column, the usage line of a message), which makes no token at all. A
// token's text may come in two pieces ("--" and the name): one token still.
struct TokenList {
    Tokens& tokens;
    void put(TokenRole role, std::string_view text, std::string_view more = {}) const {
        std::string joined;
        joined.reserve(text.size() + more.size());
        joined += text;
        joined += more;
        tokens.push_back({role, std::move(joined)});
    }
};
struct PlainText {
    std::string& text;
    void put(TokenRole /*role*/, std::string_view first, std::string_view more = {}) const {
        text += first;
        text += more;
    }
};

// The placeholder's text: the declared value name, or the id in upper case,
// made and kept here.
class ValueName {
   public:
    explicit ValueName(const Arg& arg) : made_(arg.value_name.empty() ? upper_snake(arg.id) : std::string()) {
        text_ = arg.value_name.empty() ? std::string_view(made_) : arg.value_name;
    }
    ValueName(const ValueName&) = delete;
    ValueName& operator=(const ValueName&) = delete;
    std::string_view text() const { return text_; }

   private:
    std::string made_;
    std::string_view text_;
};

template <class Out>
void add_placeholder(const Out& out, std::string_view name, bool required, char delimiter = '\0') {
    const TokenRole bracket = required ? TokenRole::Required : TokenRole::Optional;
    out.put(bracket, required ? "<" : "[");
    out.put(TokenRole::Placeholder, name);
    // A word may hold more values, after the delimiter: "ARCH[,ARCH...]".
    if (delimiter != '\0') {
        out.put(TokenRole::Optional, "[");
        out.put(TokenRole::Separator, std::string_view(&delimiter, 1));
        out.put(TokenRole::Placeholder, name);
        out.put(TokenRole::Ellipsis, "...");
        out.put(TokenRole::Optional, "]");
    }
    out.put(bracket, required ? ">" : "]");
}

// The delimiter as the full forms show it; a message names the argument briefly.
char shown_delimiter(const Arg& arg, Form form) {
    return form == Form::Brief ? '\0' : arg.delimiter;
}

template <class Out>
void add_positional(const Out& out, const Arg& arg, bool required, Form form) {
    add_placeholder(out, ValueName(arg).text(), required, shown_delimiter(arg, form));
    if (arg.is_list()) out.put(TokenRole::Ellipsis, "...");
}

// The name a command line gives an argument, as one token: the long one,
// else the short one; a positional's id.
template <class Out>
void add_name(const Out& out, const Arg& arg) {
    if (!arg.long_name.empty()) return out.put(TokenRole::Name, "--", arg.long_name);
    if (arg.short_name != '\0') return out.put(TokenRole::Name, "-", std::string_view(&arg.short_name, 1));
    out.put(TokenRole::Name, arg.id);
}

// "--[no-]force": both names of a negatable flag in one.
template <class Out>
void add_long_name(const Out& out, const Arg& arg, Form form) {
    if (!arg.negatable || form == Form::Brief) return out.put(TokenRole::Name, "--", arg.long_name);
    out.put(TokenRole::Name, "--");
    out.put(TokenRole::Optional, "[");
    out.put(TokenRole::Name, "no-");
    out.put(TokenRole::Optional, "]");
    out.put(TokenRole::Name, arg.long_name);
}

template <class Out>
void add_names(const Out& out, const Arg& arg, Form form) {
    const bool has_short = arg.short_name != '\0';
    const bool has_long = !arg.long_name.empty();
    if (form == Form::Brief) return add_name(out, arg);
    if (has_short) {
        out.put(TokenRole::Name, "-", std::string_view(&arg.short_name, 1));
    } else if (form == Form::Aligned) {
        out.put(TokenRole::Padding, "  ");
    }
    if (!has_long) return;
    if (has_short) {
        out.put(TokenRole::Separator, ", ");
    } else if (form == Form::Aligned) {
        out.put(TokenRole::Padding, "  ");
    }
    add_long_name(out, arg, form);
}

// A group of which one must be given, by its members' names: " <--tar|--zip>".
template <class Out>
void add_group(const Out& out, const Command& command, const ArgGroup& group) {
    out.put(TokenRole::Separator, " ");
    out.put(TokenRole::Required, "<");
    bool first = true;
    for (const std::string_view& id : group.members) {
        const auto index = arg_index(command.args, id);
        if (!index || command.args[*index].is_hidden) continue;
        if (!first) out.put(TokenRole::Separator, "|");
        add_name(out, command.args[*index]);
        first = false;
    }
    out.put(TokenRole::Required, ">");
}

template <class Out>
void add_arg(const Out& out, const Arg& arg, Form form) {
    if (arg.is_positional()) return add_positional(out, arg, form == Form::Brief || arg.must_be_given(), form);
    add_names(out, arg, form);
    if (arg.takes_value()) {
        out.put(TokenRole::Separator, " ");
        add_placeholder(out, ValueName(arg).text(), true, shown_delimiter(arg, form));
    }
}

template <class Out>
void add_line(const Out& out, const CommandPath& path) {
    const Command& command = *path.command;
    out.put(TokenRole::Name, path_name(path));
    // Options that must be given are part of every use, so they are spelled out.
    for (const Arg& arg : command.args) {
        if (arg.is_positional() || arg.is_hidden || !arg.must_be_given()) continue;
        out.put(TokenRole::Separator, " ");
        add_arg(out, arg, Form::Brief);
    }
    for (const ArgGroup& group : command.groups) {
        if (group.required) add_group(out, command, group);
    }
    if (has_options(command)) {
        out.put(TokenRole::Separator, " ");
        add_placeholder(out, "OPTIONS", false);
    }
    for (const Arg& arg : command.args) {
        if (!arg.is_positional() || arg.is_hidden) continue;
        out.put(TokenRole::Separator, " ");
        add_positional(out, arg, arg.must_be_given(), Form::Full);
    }
    if (command.has_subcommands()) {
        out.put(TokenRole::Separator, " ");
        add_placeholder(out, "COMMAND", command.subcommand_required);
    }
}

}  // namespace

// Room for the most tokens each form can give, so that building one costs a
// single allocation.
constexpr std::size_t most_per_arg = 7;      // "-g", ", ", "--genre", " ", "<", "GENRE", ">"
constexpr std::size_t most_per_element = 5;  // " ", "[", "MODE", "]", "..."

Tokens of(const Arg& arg, Form form) {
    Tokens out;
    out.reserve(most_per_arg);
    add_arg(TokenList{out}, arg, form);
    return out;
}

void append_plain(std::string& out, const Arg& arg, Form form) {
    add_arg(PlainText{out}, arg, form);
}

Tokens line(const CommandPath& path) {
    Tokens out;
    out.reserve(1 + most_per_element * (path.command->args.size() + 2));
    add_line(TokenList{out}, path);
    return out;
}

std::string plain(const Tokens& tokens) {
    std::string out;
    for (const Token& token : tokens) out += token.text;
    return out;
}

std::string display(const Arg& arg) {
    std::string out;
    append_plain(out, arg, Form::Brief);
    return out;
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
    std::string out;
    add_name(PlainText{out}, arg);
    return out;
}

}  // namespace usage

std::string render_usage(const CommandPath& path) {
    std::string out = "Usage: ";
    usage::add_line(usage::PlainText{out}, path);
    return out;
}

}  // namespace argot
