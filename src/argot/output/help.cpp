#include "argot/output/help.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "argot/decl/builtins.hpp"
#include "argot/text/text.hpp"
#include "argot/text/wrap.hpp"

namespace argot {
namespace {

using Row = HelpRow;

// Below this many cells beside the names, a description reads better on
// lines of its own under them.
constexpr std::size_t min_description_room = 20;
constexpr std::size_t next_line_indent = 10;
constexpr std::string_view usage_label = "Usage:";

// Help shows every part of a name in its column as a literal: the whole
// left side is one span.
constexpr Role column_style(usage::TokenRole /*role*/) {
    return Role::Literal;
}

// Runs of tokens that share a style are one span, so a palette opens and
// closes once around them.
void append_tokens(std::string& out, const usage::Tokens& tokens, const Palette& palette) {
    for (std::size_t i = 0; i < tokens.size();) {
        const Role style = column_style(tokens[i].role);
        std::size_t end = i;
        bool shown = false;
        for (; end < tokens.size() && column_style(tokens[end].role) == style; ++end) {
            shown = shown || !tokens[end].text.empty();
        }
        const std::string_view start = shown ? palette.start[static_cast<std::size_t>(style)] : std::string_view{};
        out += start;
        for (; i < end; ++i) out += tokens[i].text;
        if (!start.empty()) out += palette.reset;
    }
}

bool is_printable_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Tokens part only at ASCII marks, so their widths add up; most are printable
// ASCII, one cell a byte.
std::size_t width_of(const usage::Tokens& tokens) {
    std::size_t width = 0;
    for (const usage::Token& token : tokens) {
        width += is_printable_ascii(token.text) ? token.text.size() : display_width(token.text);
    }
    return width;
}

std::size_t longest_word(const HelpPage& page) {
    std::size_t longest = 0;
    for (const HelpSection& section : page.sections) {
        for (const Row& row : section.rows) {
            longest = std::max(longest, widest_word(row.right));
        }
    }
    return longest;
}

// Where the descriptions of a page start, or none when they go on the line
// under their names.
std::optional<std::size_t> description_column(const HelpPage& page, std::size_t width) {
    std::size_t widest = 0;
    for (const HelpSection& section : page.sections) {
        for (const Row& row : section.rows) widest = std::max(widest, width_of(row.left));
    }
    const std::size_t column = 2 + widest + 2;
    const std::size_t room = width > column ? width - column : 0;
    if (room < std::max({min_description_room, width / 3, longest_word(page)})) return std::nullopt;
    return column;
}

void append_row(std::string& out, const Row& row, std::optional<std::size_t> column, const Presentation& presentation) {
    out += "  ";
    append_tokens(out, row.left, presentation.palette);
    if (row.right.empty()) {
        out += '\n';
    } else if (column) {
        out.append(*column - 2 - width_of(row.left), ' ');
        out += wrap_hanging(row.right, presentation.width - *column, presentation.width, *column);
    } else {
        out += '\n';
        out.append(next_line_indent, ' ');
        out += wrap_hanging(row.right, presentation.width - std::min(presentation.width, next_line_indent),
                            presentation.width, next_line_indent);
    }
}

void append_section(std::string& out, const HelpSection& section, std::optional<std::size_t> column,
                    const Presentation& presentation) {
    if (section.rows.empty()) return;
    out += "\n";
    append_styled(out, Role::Heading, std::string(section.title) + ":", presentation.palette);
    out += "\n";
    for (const Row& row : section.rows) append_row(out, row, column, presentation);
}

std::vector<Row>& rows_under(std::vector<HelpSection>& sections, std::string_view title) {
    for (HelpSection& section : sections) {
        if (section.title == title) return section.rows;
    }
    return sections.emplace_back(HelpSection{title, {}}).rows;
}

// Each line wrapped on its own under its own indent, so that a program's
// examples keep the layout they were written in.
std::string layout_lines(std::string_view text, std::size_t width) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        if (indent == line.size()) {
            out += '\n';
            continue;
        }
        const std::size_t room = width > indent ? width - indent : 1;
        out.append(indent, ' ');
        out += wrap_hanging(line.substr(indent), room, width, indent);
    }
    return out;
}

}  // namespace

std::string possible_values(const ValueType& type) {
    std::string out;
    for (std::string_view word : type.words) {
        if (!out.empty()) out += ", ";
        out += word;
    }
    return out;
}

std::string arg_description(const Arg& arg, HelpDetail detail) {
    std::string out(arg.help_text(detail));
    if (arg.must_be_given() && !arg.is_positional()) {
        if (!out.empty()) out += ' ';
        out += "[required]";
    }
    if (arg.env) {
        if (!out.empty()) out += ' ';
        out += "[env: " + std::string(*arg.env) + "]";
    }
    // A negatable flag may be on unless negated, which is worth saying.
    if (const auto default_word = arg.default_word(); default_word && (arg.takes_value() || arg.negatable)) {
        if (!out.empty()) out += ' ';
        out += "[default: " + std::string(*default_word) + "]";
    }
    if (!arg.type.words.empty() && arg.takes_value()) {
        if (!out.empty()) out += ' ';
        out += "[possible values: " + possible_values(arg.type) + "]";
    }
    return out;
}

std::string joined_sentences(std::string_view text, std::string_view sentence) {
    const std::size_t last = text.find_last_not_of(" \t\n");
    if (last == std::string_view::npos) return std::string(sentence);
    std::string out(text.substr(0, last + 1));
    const char end = out.back();
    if (end != '.' && end != '!' && end != '?') out += '.';
    out += ' ';
    out += sentence;
    return out;
}

std::string command_description(const Command& command, HelpDetail detail) {
    std::string out(command.about_text(detail));
    if (command.visible_aliases.empty()) return out;
    if (!out.empty()) out += ' ';
    out += "[aliases: ";
    for (std::size_t i = 0; i < command.visible_aliases.size(); ++i) {
        if (i != 0) out += ", ";
        out += command.visible_aliases[i];
    }
    return out + "]";
}

std::vector<const Arg*> inherited_globals(const CommandPath& path) {
    std::vector<const Arg*> out;
    for (const CommandPath* p = path.parent; p != nullptr; p = p->parent) {
        const auto args = p->command->args;
        // Outermost first: insert each level's before those of the levels below it.
        std::size_t at = 0;
        for (const Arg& arg : args) {
            if (arg.global && !arg.is_positional()) out.insert(out.begin() + static_cast<std::ptrdiff_t>(at++), &arg);
        }
    }
    return out;
}

HelpPage gather_help(const CommandPath& path, HelpDetail detail) {
    const Command& command = *path.command;
    std::vector<Row> commands;
    std::vector<Row> arguments;
    std::vector<Row> options;
    std::vector<HelpSection> headed;
    for (const Command* sub : effective_subcommands(command)) {
        if (sub != nullptr && !sub->hidden)
            commands.push_back({{{usage::TokenRole::Name, std::string(sub->name)}}, command_description(*sub)});
    }
    for (const Arg& arg : effective_args(command)) {
        if (arg.is_hidden) continue;
        Row row{usage::of(arg, usage::Form::Aligned), arg_description(arg, detail)};
        if (!arg.heading.empty()) {
            rows_under(headed, arg.heading).push_back(std::move(row));
        } else if (arg.is_positional()) {
            arguments.push_back(std::move(row));
        } else {
            options.push_back(std::move(row));
        }
    }
    std::vector<Row> globals;
    for (const Arg* arg : inherited_globals(path)) {
        if (!arg->is_hidden) globals.push_back({usage::of(*arg, usage::Form::Aligned), arg_description(*arg, detail)});
    }

    HelpPage page;
    page.about = std::string(command.about_text(detail));
    page.usage = render_usage(path);
    // Moved in one by one: a braced list would copy every row.
    page.sections.reserve(4 + headed.size());
    page.sections.push_back({"Commands", std::move(commands)});
    page.sections.push_back({"Arguments", std::move(arguments)});
    page.sections.push_back({"Options", std::move(options)});
    for (HelpSection& section : headed) page.sections.push_back(std::move(section));
    page.sections.push_back({"Global Options", std::move(globals)});
    page.after = std::string(command.after_help);
    return page;
}

std::string layout_usage(std::string_view usage, const Presentation& presentation) {
    std::string out;
    while (!usage.empty()) {
        const std::size_t end = std::min(usage.find('\n'), usage.size());
        const std::string wrapped =
            wrap_hanging(usage.substr(0, end), presentation.width, presentation.width, usage_label.size() + 1);
        usage.remove_prefix(std::min(end + 1, usage.size()));
        if (wrapped.starts_with(usage_label)) {
            append_styled(out, Role::UsageLabel, usage_label, presentation.palette);
            out.append(wrapped, usage_label.size());
        } else {
            out += wrapped;
        }
    }
    return out;
}

std::string layout_help(const HelpPage& page, const Presentation& presentation) {
    std::string out;
    if (!page.about.empty()) out += wrap_hanging(page.about, presentation.width, presentation.width, 0) + "\n";
    out += layout_usage(page.usage, presentation);
    const std::optional<std::size_t> column = description_column(page, presentation.width);
    for (const HelpSection& section : page.sections) append_section(out, section, column, presentation);
    if (!page.after.empty()) out += "\n" + layout_lines(page.after, presentation.width);
    return out;
}

std::string render_help(const CommandPath& path, HelpDetail detail) {
    return layout_help(gather_help(path, detail), Presentation{});
}

std::string render_version(const Command& command) {
    return std::string(command.name) + " " + std::string(command.version) + "\n";
}

}  // namespace argot
