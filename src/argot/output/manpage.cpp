#include "argot/output/manpage.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "argot/decl/builtins.hpp"
#include "argot/output/help.hpp"
#include "argot/output/usage.hpp"
#include "argot/text/text.hpp"

namespace argot {
namespace {

void append_code_escape(std::string& out, std::uint32_t code) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string hex;
    for (; code != 0 || hex.size() < 4; code >>= 4) hex.insert(hex.begin(), digits[code & 0xF]);
    out += "\\[u" + hex + "]";
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool is_blank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// One text line per line of the text; blank lines are dropped, since roff
// would print them as empty lines inside a paragraph.
std::string paragraph(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
        while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
        if (!line.empty()) out += roff_escape(line) + "\n";
    }
    return out;
}

// A quoted macro argument: inside one, a double quote would end it.
std::string macro_arg(std::string_view text) {
    std::string out = "\"";
    for (char c : roff_escape(text)) {
        if (c == '"') {
            out += "\\(dq";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string bold(std::string_view text) {
    return "\\fB" + roff_escape(text) + "\\fR";
}
std::string italic(std::string_view text) {
    return "\\fI" + roff_escape(text) + "\\fR";
}

// Names bold and placeholders italic; brackets, separators and the ellipsis
// are the program's own marks and go as they are.
std::string marked(const usage::Tokens& tokens) {
    std::string out;
    for (const usage::Token& token : tokens) {
        switch (token.role) {
            case usage::TokenRole::Name: out += bold(token.text); break;
            case usage::TokenRole::Placeholder: out += italic(token.text); break;
            case usage::TokenRole::Required:
            case usage::TokenRole::Optional:
            case usage::TokenRole::Ellipsis:
            case usage::TokenRole::Separator:
            case usage::TokenRole::Padding: out += token.text; break;
        }
    }
    return out;
}

std::string tag(const Arg& arg) {
    return marked(usage::of(arg, usage::Form::Full));
}

std::string item(std::string_view tag, std::string_view text) {
    return ".TP\n" + std::string(tag) + "\n" + paragraph(text);
}

// A text as written in roff, its lines kept: examples and notes.
std::string verbatim(std::string_view text) {
    std::string out = ".PP\n.nf\n";
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        out += roff_escape(text.substr(0, end)) + "\n";
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out + ".fi\n";
}

// The argument's long help and the rules it takes part in.
std::string described(const Arg& arg, const Command& command) {
    std::string text = arg_description(arg, HelpDetail::Long);
    append_rule_notes(text, arg, &command, 0);
    return text;
}

// What the arguments are, as items, in their long help. Positionals that
// neither help nor a default explain are left to the usage line. Options
// under a heading follow the others, under it, as help shows them.
std::string argument_items(const Command& command, const auto& args) {
    std::string out;
    for (const Arg& arg : args) {
        if (arg.is_hidden || !arg.is_positional()) continue;
        const std::string text = described(arg, command);
        if (!text.empty()) out += item(tag(arg), text);
    }
    std::vector<std::string_view> headings{std::string_view()};
    for (const Arg& arg : args) {
        if (!arg.is_hidden && !arg.is_positional() &&
            std::find(headings.begin(), headings.end(), arg.heading) == headings.end()) {
            headings.push_back(arg.heading);
        }
    }
    for (const std::string_view heading : headings) {
        if (!heading.empty()) out += ".PP\n" + bold(std::string(heading) + ":") + "\n";
        for (const Arg& arg : args) {
            if (arg.is_hidden || arg.is_positional() || arg.heading != heading) continue;
            std::string text = described(arg, command);
            // The page lists an option once, under the command that declares it.
            if (arg.global) text = joined_sentences(text, "Accepted after any of its subcommands, too.");
            out += item(tag(arg), text);
        }
    }
    return out;
}

class Writer {
   public:
    explicit Writer(std::string& out) : out_(out) {}

    // A section for the visible subcommands of a command, then one for each
    // of them that has subcommands of its own. The flags that every command
    // has are described once, among the root's options.
    void command_sections(const CommandPath& path) {
        stack_.push_back(path.command);
        std::vector<const Command*> shown;
        for (const Command* sub : effective_subcommands(*path.command)) {
            const bool on_stack = std::find(stack_.begin(), stack_.end(), sub) != stack_.end();
            if (sub != nullptr && !sub->hidden && !on_stack) shown.push_back(sub);
        }
        out_ += ".SH " + macro_arg(section_title(path)) + "\n";
        for (const Command* sub : shown) entry(CommandPath{sub, &path});
        for (const Command* sub : shown) {
            if (sub->has_subcommands()) command_sections(CommandPath{sub, &path});
        }
        stack_.pop_back();
    }

   private:
    static std::string section_title(const CommandPath& path) {
        std::string title;
        for (const CommandPath* p = &path; p->parent != nullptr; p = p->parent) {
            title.insert(0, upper(p->command->name) + " ");
        }
        return title + "COMMANDS";
    }

    void entry(const CommandPath& path) {
        const Command& command = *path.command;
        out_ += item(marked(usage::line(path)), command_description(command, HelpDetail::Long));
        std::string inside = argument_items(command, command.args);
        if (!command.after_help.empty()) inside += verbatim(command.after_help);
        if (!inside.empty()) out_ += ".RS\n" + inside + ".RE\n";
    }

    std::string& out_;
    std::vector<const Command*> stack_;
};

// Every visible argument of the tree that falls back to a variable, in the
// order the page lists them, each once: its variable, and what it stands in
// for where. A global reached again below its command is the same argument.
class Variables {
   public:
    std::string section(const Command& root) {
        walk(CommandPath{&root});
        return out_.empty() ? std::string() : ".SH ENVIRONMENT\n" + out_;
    }

   private:
    void walk(const CommandPath& path) {
        stack_.push_back(path.command);
        for (const Arg& arg : path.command->args) {
            if (!arg.env || arg.is_hidden) continue;
            std::string text = roff_escape("Stands in for ") + tag(arg);
            if (path.parent != nullptr) text += roff_escape(" of ") + bold(path_name(path));
            text += roff_escape(" when the command line leaves it out (an empty value counts as unset).");
            out_ += ".TP\n" + bold(*arg.env) + "\n" + text + "\n";
        }
        for (const Command* sub : effective_subcommands(*path.command)) {
            const bool on_stack = std::find(stack_.begin(), stack_.end(), sub) != stack_.end();
            if (sub != nullptr && !sub->hidden && !on_stack) walk(CommandPath{sub, &path});
        }
        stack_.pop_back();
    }

    std::string out_;
    std::vector<const Command*> stack_;
};

}  // namespace

std::string roff_escape(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // A byte that starts no valid sequence is shown as U+FFFD.
        const auto decoded = decode_utf8(text);
        const char32_t code = decoded ? decoded->code : 0xFFFD;
        text.remove_prefix(decoded ? decoded->length : 1);
        switch (code) {
            case '\\': out += "\\e"; break;
            case '-': out += "\\-"; break;
            case '\'': out += "\\(aq"; break;
            case '`': out += "\\(ga"; break;
            case 0x2013: out += "\\(en"; break;
            case 0x2014: out += "\\(em"; break;
            default:
                if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
                    out += ' ';
                } else if (code >= 0x80) {
                    append_code_escape(out, code);
                } else {
                    out += static_cast<char>(code);
                }
        }
    }
    // A leading dot would make the line a request; \& is an invisible guard.
    if (out.starts_with('.')) out.insert(0, "\\&");
    return out;
}

std::string render_manpage(const Command& root, const ManPageInfo& info) {
    const std::string name(root.name);
    std::string out =
        ".\\\" Manual page for " + roff_escape(name) + ", generated from its command tree; edits are lost.\n";
    std::string source = name;
    if (!root.version.empty()) source += " " + std::string(root.version);
    out += ".TH " + macro_arg(upper(name)) + " " + macro_arg(info.section) + " " + macro_arg(info.date) + " " +
           macro_arg(source) + " " + macro_arg(info.manual) + "\n";
    // Names such as cleanup-session must survive copying: no hyphenation, no
    // stretched blanks.
    out += ".nh\n.ad l\n";

    std::string about;
    for (char c : root.about) about += (c == '\n' ? ' ' : c);
    out += ".SH NAME\n" + roff_escape(name) + (about.empty() ? "" : " \\- " + roff_escape(about)) + "\n";

    const CommandPath path{&root};
    out += ".SH SYNOPSIS\n" + marked(usage::line(path)) + "\n";
    const std::string_view description = root.about_text(HelpDetail::Long);
    if (!description.empty() || !root.after_help.empty()) out += ".SH DESCRIPTION\n" + paragraph(description);
    if (!root.after_help.empty()) out += verbatim(root.after_help);

    out += ".SH OPTIONS\n" + argument_items(root, effective_args(root));

    if (root.has_subcommands()) Writer(out).command_sections(path);

    if (!info.exit_statuses.empty()) out += ".SH \"EXIT STATUS\"\n";
    for (const ManExitStatus& exit : info.exit_statuses) out += item(bold(std::to_string(exit.status)), exit.meaning);
    out += Variables().section(root);
    if (!info.examples.empty()) out += ".SH EXAMPLES\n";
    for (const ManExample& example : info.examples) out += item(bold(example.command_line), example.meaning);
    if (!root.version.empty()) out += ".SH VERSION\n" + paragraph(root.version);
    return out;
}

}  // namespace argot
