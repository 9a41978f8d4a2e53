/*
 * Builds help pages in two steps. `gather_help` walks the command, its arguments and the globals
 * it inherits, and writes every row's text into one buffer in a HelpPage; `layout_help` then
 * aligns, wraps and styles that page for a given Presentation. Rows hold offsets into the buffer,
 * not views, so they stay valid while it grows. Most helpers append to a string that may already
 * hold text, and so remember where their own part began. `render_help` runs both steps with the
 * default presentation.
 */
#include "argot/output/help.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/decl/builtins.hpp"
#include "argot/text/text.hpp"
#include "argot/text/wrap.hpp"

namespace argot {
namespace {

using Row = HelpRow;

// Help is shown once a process at most: its code is kept small rather than fast.
#if defined(__GNUC__)
#define ARGOT_SHOWN_ONCE [[gnu::cold]]
#else
#define ARGOT_SHOWN_ONCE
#endif

// Below this many cells beside the names, a description reads better on
// lines of its own under them.
constexpr std::size_t min_description_room = 20;
constexpr std::size_t next_line_indent = 10;
// Serves two purposes in `append_usage`: it finds the label to style, and its length plus one
// blank, 7, is the indent of continuation lines.
constexpr std::string_view usage_label = "Usage:";

bool is_printable_ascii(std::string_view text) {
    // Bytes of 0x80 and above fail whether char is signed or not: as signed they are negative, as
    // unsigned they lie above 0x7E.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// A name column parts only at ASCII marks; most of it is printable ASCII,
// one cell a byte.
std::size_t width_of(std::string_view left) {
    // `description_column` and `append_row` must both measure names with this function; if they
    // disagreed, the padding could be computed as a negative number, which wraps around in an
    // unsigned type.
    return is_printable_ascii(left) ? left.size() : display_width(left);
}

// The widest word of any description on the page. `description_column` demands room for it, so
// that no word has to be broken just to fit beside the names.
std::size_t longest_word(const HelpPage& page) {
    std::size_t longest = 0;
    for (const HelpSection& section : page.sections) {
        for (const Row& row : section.rows) {
            longest = std::max(longest, widest_word(page.right(row)));
        }
    }
    return longest;
}

// Where the descriptions of a page start, or none when they go on the line
// under their names.
std::optional<std::size_t> description_column(const HelpPage& page, std::size_t width) {
    std::size_t widest = 0;
    for (const HelpSection& section : page.sections) {
        for (const Row& row : section.rows) widest = std::max(widest, width_of(page.left(row)));
    }
    // Two blanks before the name and at least two after the widest one.
    const std::size_t column = 2 + widest + 2;
    // The subtraction is unsigned, so a page narrower than the column is given no room instead of
    // a huge one.
    const std::size_t room = width > column ? width - column : 0;
    // The room must meet all three limits. At width 80 with names up to 24 cells, the column is 28
    // and the room 52; the limits are 20, 26 and the longest word, so the column stands unless a
    // word is wider than 52. At width 40 the room is 12, below 20, and descriptions go under the
    // names.
    if (room < std::max({min_description_room, width / 3, longest_word(page)})) return std::nullopt;
    return column;
}

// Help shows every part of a name in its column as a literal: the whole
// left side is one span.
void append_row(std::string& out, const HelpPage& page, const Row& row, std::optional<std::size_t> column,
                const Presentation& presentation) {
    const std::string_view left = page.left(row);
    const std::string_view right = page.right(row);
    out += "  ";
    append_styled(out, Role::Literal, left, presentation.palette);
    // Ends the line at the name, so a row without a description carries no trailing blanks.
    if (right.empty()) {
        out += '\n';
    } else if (column) {
        // Brings the cursor to the column: with column 28 and a name of 10 cells, 16 blanks follow
        // the 2 and the 10. This can't go below zero because the column was derived from the
        // widest name of the same page. The width minus the column is also positive, since a
        // column is only returned when there is room beside it.
        out.append(*column - 2 - width_of(left), ' ');
        append_wrapped(out, right, presentation.width - *column, presentation.width, *column);
    } else {
        out += '\n';
        out.append(next_line_indent, ' ');
        // The minimum keeps the unsigned subtraction from wrapping: at width 6 the room becomes 0.
        append_wrapped(out, right, presentation.width - std::min(presentation.width, next_line_indent),
                       presentation.width, next_line_indent);
    }
}

void append_section(std::string& out, const HelpPage& page, const HelpSection& section,
                    std::optional<std::size_t> column, const Presentation& presentation) {
    // `gather_help` adds its fixed sections even when they have no rows; this is where they drop
    // out, title and blank line included.
    if (section.rows.empty()) return;
    out += "\n";
    const std::string_view start = presentation.palette.start[static_cast<std::size_t>(Role::Heading)];
    out += start;
    out += section.title;
    out += ':';
    // An empty start sequence means the heading is unstyled, so no reset may follow it either.
    if (!start.empty()) out += presentation.palette.reset;
    out += "\n";
    for (const Row& row : section.rows) append_row(out, page, row, column, presentation);
}

// Finds the section with this title or appends it, which gives headings the order of first use.
// The reference lasts only until the next section is added, as that may move the vector's
// elements; use it at once.
std::vector<Row>& rows_under(std::vector<HelpSection>& sections, std::string_view title) {
    for (HelpSection& section : sections) {
        if (section.title == title) return section.rows;
    }
    return sections.emplace_back(HelpSection{title, {}}).rows;
}

// Each line wrapped on its own under its own indent, so that a program's
// examples keep the layout they were written in.
void append_lines(std::string& out, std::string_view text, std::size_t width) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may have no newline after it, and removing more than is left is undefined.
        // For "a\n  b", the first pass removes 2 characters; the second finds end 3 and removes 3,
        // not 4.
        text.remove_prefix(std::min(end + 1, text.size()));
        // A line that is empty or all blanks finds no other character, so its indent becomes its
        // full length and it is written as a bare newline.
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        if (indent == line.size()) {
            out += '\n';
            continue;
        }
        // An indent as wide as the page would leave nothing to wrap into, so at least one cell is
        // kept.
        const std::size_t room = width > indent ? width - indent : 1;
        out.append(indent, ' ');
        append_wrapped(out, line.substr(indent), room, width, indent);
    }
}

// Room for the laid-out page, so that it is written into one buffer sized
// once: its texts, a line's indent and styles for each line they may take at
// this width, and the blanks of the name column. Generous, never exact.
std::size_t laid_out_size(const HelpPage& page, const Presentation& presentation) {
    // Only sizes a reserve: an estimate that is off costs memory or a reallocation, never
    // correctness.
    const std::size_t width = std::max<std::size_t>(presentation.width, 1);
    std::size_t styles = 0;
    for (const std::string_view start : presentation.palette.start) styles = std::max(styles, start.size());
    styles += presentation.palette.reset.size();
    // Assumes poorly filled lines: at width 80, 400 bytes count as 2 + 800 / 40 = 22 lines. The
    // inner maximum prevents a division by zero at width 1.
    const auto lines_of = [&](std::size_t bytes) { return 2 + 2 * bytes / std::max<std::size_t>(width / 2, 1); };
    std::size_t rows = 0;
    for (const HelpSection& section : page.sections) rows += section.rows.size();
    const std::size_t texts = page.about.size() + page.usage.size() + page.after.size() + page.text.size();
    // Each line is charged a full width of blanks, its newline and two rounds of the longest style
    // with its reset.
    return texts + (lines_of(texts) + 2 * rows + 2 * page.sections.size()) * (width + 1 + 2 * styles);
}

// A row, its texts written at the end of the page's text.
Row row_of(std::string& text, const Arg& arg, const Command* command, HelpDetail detail) {
    Row row;
    row.left_at = text.size();
    usage::append_plain(text, arg, usage::Form::Aligned);
    row.left_size = text.size() - row.left_at;
    row.right_at = text.size();
    append_arg_description(text, arg, detail);
    append_rule_notes(text, arg, command, row.right_at);
    row.right_size = text.size() - row.right_at;
    return row;
}

// The names of the arguments with these ids, joined: "--dry-run or --force".
void append_names(std::string& out, const Command& command, std::span<const std::string_view> ids,
                  std::string_view separator) {
    // A flag and not the loop index, because ids can be skipped: empty ones, ones this command
    // does not declare, and hidden arguments. With a hidden id between two visible ones, the
    // result is still "--dry-run or --force".
    bool first = true;
    for (const std::string_view id : ids) {
        const auto i = id.empty() ? std::nullopt : arg_index(command.args, id);
        if (!i || command.args[*i].is_hidden) continue;
        if (!first) out += separator;
        out += usage::name(command.args[*i]);
        first = false;
    }
}

// Asks whether `append_names` would write anything. The two must apply the same tests, or a note
// could open its bracket with no name inside.
bool names_any(const Command& command, std::span<const std::string_view> ids) {
    return std::any_of(ids.begin(), ids.end(), [&](std::string_view id) {
        const auto i = id.empty() ? std::nullopt : arg_index(command.args, id);
        return i && !command.args[*i].is_hidden;
    });
}

// A floating bound is written by the writer its parser hands over with a
// refusal: asking for it so keeps float formatting out of a program that
// declares no float.
std::string bound_text(const ValueType& type, std::uint64_t raw) {
    if (type.number_kind() != NumberKind::Floating) return number_text(type.number_kind(), raw);
    // This number is far beyond the range of a double, so parsing it is expected to fail, and the
    // refusal carries the writer in `limit_text`. Should there be no refusal or no writer, the
    // bound comes out empty.
    const ParsedValue refused = type.parse("1e999999");
    const auto* problem = std::get_if<ValueProblem>(&refused);
    return problem != nullptr && problem->limit_text != nullptr ? problem->limit_text(NumberKind::Floating, raw)
                                                                : std::string();
}

Row row_of(std::string& text, const Command& sub) {
    Row row;
    row.left_at = text.size();
    text += sub.name;
    row.left_size = sub.name.size();
    row.right_at = text.size();
    // The detail is left at its short default, so even the long help lists subcommands with their
    // short texts.
    append_command_description(text, sub);
    row.right_size = text.size() - row.right_at;
    return row;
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
    std::string out;
    append_arg_description(out, arg, detail);
    return out;
}

void append_arg_description(std::string& out, const Arg& arg, HelpDetail detail) {
    // `out` may hold earlier rows, so whether a blank is due before a note depends on what was
    // added since this point, not on `out` being empty. With no help text and a default of 500,
    // the result is "[default: 500]" without a leading blank.
    const std::size_t from = out.size();
    const auto note = [&](std::string_view open, std::string_view text, std::string_view close) {
        if (out.size() != from) out += ' ';
        out += open;
        out += text;
        out += close;
    };
    out += arg.help_text(detail);
    // Positionals get no such note, even when they must be given.
    if (arg.must_be_given() && !arg.is_positional()) note("[required]", {}, {});
    if (arg.env) note("[env: ", *arg.env, "]");
    // A negatable flag may be on unless negated, which is worth saying.
    if (const auto default_word = arg.default_word(); default_word && (arg.takes_value() || arg.negatable)) {
        note("[default: ", *default_word, "]");
    }
    if (!arg.type.words.empty() && arg.takes_value()) {
        // Only the opening goes through `note`, for its blank; the words are then appended
        // directly, which avoids building a joined string first.
        note("[possible values: ", {}, {});
        for (std::size_t i = 0; i < arg.type.words.size(); ++i) {
            if (i != 0) out += ", ";
            out += arg.type.words[i];
        }
        out += ']';
    }
}

// `from` is where the argument's description starts in `out`, not where the notes start: a first
// note is set off by a blank only if something stands there already.
ARGOT_SHOWN_ONCE void append_rule_notes(std::string& out, const Arg& arg, const Command* command, std::size_t from) {
    const auto open = [&](std::string_view text) {
        if (out.size() != from) out += ' ';
        out += text;
    };
    if (command != nullptr && names_any(*command, arg.unless)) {
        open("[required unless ");
        append_names(out, *command, arg.unless, " or ");
        out += ']';
    }
    if (command != nullptr && names_any(*command, arg.requirements)) {
        open("[requires ");
        append_names(out, *command, arg.requirements, " and ");
        out += ']';
    }
    // Comes before the null check on `command` because a range needs no other argument to explain
    // it; this is how inherited globals still show theirs.
    if (arg.range_declared && arg.type.number_kind() != NumberKind::None) {
        open("[range: ");
        out += bound_text(arg.type, arg.type.bounds.low);
        out += "..=";
        out += bound_text(arg.type, arg.type.bounds.high);
        out += ']';
    }
    if (command == nullptr) return;
    for (const ArgGroup& group : command->groups) {
        if (!group.constrains() ||
            std::find(group.members.begin(), group.members.end(), arg.id) == group.members.end()) {
            continue;
        }
        // A required group reads "at least one of" if it allows several members and "exactly one
        // of" if not; a group that is not required reads "at most one of". An argument in several
        // constraining groups gets one note for each.
        open(group.required ? (group.multiple ? "[at least one of: " : "[exactly one of: ") : "[at most one of: ");
        append_names(out, *command, group.members, ", ");
        out += ']';
    }
}

std::string joined_sentences(std::string_view text, std::string_view sentence) {
    // Trailing blanks and newlines are cut before the end mark is looked at, so "Say more \n"
    // becomes "Say more." and "Sure?" keeps its question mark. A text of nothing but blanks leaves
    // the added sentence alone.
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
    std::string out;
    append_command_description(out, command, detail);
    return out;
}

void append_command_description(std::string& out, const Command& command, HelpDetail detail) {
    const std::size_t from = out.size();
    out += command.about_text(detail);
    // Only visible aliases count here; a command without them ends with its about text, and with
    // neither the result is empty.
    if (command.visible_aliases.empty()) return;
    if (out.size() != from) out += ' ';
    out += "[aliases: ";
    for (std::size_t i = 0; i < command.visible_aliases.size(); ++i) {
        if (i != 0) out += ", ";
        out += command.visible_aliases[i];
    }
    out += ']';
}

std::vector<const Arg*> inherited_globals(const CommandPath& path) {
    std::vector<const Arg*> out;
    // Starts at the parent, so the command's own global options are not included; they appear
    // among its own arguments.
    for (const CommandPath* p = path.parent; p != nullptr; p = p->parent) {
        const auto args = p->command->args;
        // Outermost first: insert each level's before those of the levels below it.
        std::size_t at = 0;
        for (const Arg& arg : args) {
            // The walk goes from the inside out, so each level is inserted at the front, with `at`
            // keeping its declared order. If the parent declares c and the root a and b, the list
            // goes from c to a, b, c.
            if (arg.global && !arg.is_positional()) out.insert(out.begin() + static_cast<std::ptrdiff_t>(at++), &arg);
        }
    }
    return out;
}

ARGOT_SHOWN_ONCE HelpPage gather_help(const CommandPath& path, HelpDetail detail) {
    const Command& command = *path.command;
    const EffectiveSubcommands subcommands = effective_subcommands(command);
    const EffectiveArgs args = effective_args(command);
    const std::vector<const Arg*> globals = inherited_globals(path);

    HelpPage page;
    // Rows are written into the page's text as they are gathered; a guess at
    // its size spares it most of its growing.
    std::size_t guess = 0;
    // The list can hold null entries, which are skipped here and again when the rows are made.
    for (const Command* sub : subcommands) guess += sub == nullptr ? 0 : 64 + sub->about_text(detail).size();
    for (const Arg& arg : args) guess += 96 + arg.help_text(detail).size();
    for (const Arg* arg : globals) guess += 96 + arg->help_text(detail).size();
    page.text.reserve(guess);
    const auto arg_row = [&](const Arg& arg, const Command* declared_by) {
        return row_of(page.text, arg, declared_by, detail);
    };

    std::vector<Row> commands;
    commands.reserve(subcommands.size());
    for (const Command* sub : subcommands) {
        if (sub == nullptr || sub->hidden) continue;
        commands.push_back(row_of(page.text, *sub));
    }
    std::vector<Row> arguments;
    std::vector<Row> options;
    arguments.reserve(args.size());
    options.reserve(args.size());
    std::vector<HelpSection> headed;
    for (const Arg& arg : args) {
        // Skipped before the row is made, so a hidden argument leaves no text in the page's
        // buffer.
        if (arg.is_hidden) continue;
        const Row row = arg_row(arg, &command);
        // The heading is tested first, so a positional with a heading is listed under it and not
        // under Arguments.
        if (!arg.heading.empty()) {
            rows_under(headed, arg.heading).push_back(row);
        } else if (arg.is_positional()) {
            arguments.push_back(row);
        } else {
            options.push_back(row);
        }
    }
    std::vector<Row> global_rows;
    global_rows.reserve(globals.size());
    for (const Arg* arg : globals) {
        // These are declared by commands further out, so their rule ids can't be looked up in this
        // command. Passing null limits the notes to the range.
        if (!arg->is_hidden) global_rows.push_back(arg_row(*arg, nullptr));
    }

    page.about = std::string(command.about_text(detail));
    page.usage = render_usage(path);
    // Moved in one by one: a braced list would copy every row.
    page.sections.reserve(4 + headed.size());
    // The order of these calls is the order on the page: headed sections come after Options and
    // before Global Options.
    page.sections.push_back({"Commands", std::move(commands)});
    page.sections.push_back({"Arguments", std::move(arguments)});
    page.sections.push_back({"Options", std::move(options)});
    for (HelpSection& section : headed) page.sections.push_back(std::move(section));
    page.sections.push_back({"Global Options", std::move(global_rows)});
    page.after = std::string(command.after_help);
    return page;
}

void append_usage(std::string& out, std::string_view usage, const Presentation& presentation) {
    const std::string_view start = presentation.palette.start[static_cast<std::size_t>(Role::UsageLabel)];
    while (!usage.empty()) {
        const std::size_t end = std::min(usage.find('\n'), usage.size());
        // Marks where this line starts in `out`, since the label is looked for only there and the
        // styles are inserted relative to it.
        const std::size_t at = out.size();
        append_wrapped(out, usage.substr(0, end), presentation.width, presentation.width, usage_label.size() + 1);
        usage.remove_prefix(std::min(end + 1, usage.size()));
        // The label styled where the line begins with it.
        if (!start.empty() && std::string_view(out).substr(at).starts_with(usage_label)) {
            // The reset goes in first: inserting the start sequence earlier would shift the label
            // and make this offset wrong. "Usage: tool" becomes start, "Usage:", reset, " tool".
            out.insert(at + usage_label.size(), presentation.palette.reset);
            out.insert(at, start);
        }
    }
}

std::string layout_usage(std::string_view usage, const Presentation& presentation) {
    std::string out;
    append_usage(out, usage, presentation);
    return out;
}

ARGOT_SHOWN_ONCE std::string layout_help(const HelpPage& page, const Presentation& presentation) {
    std::string out;
    out.reserve(laid_out_size(page, presentation));
    if (!page.about.empty()) {
        append_wrapped(out, page.about, presentation.width, presentation.width, 0);
        out += '\n';
    }
    append_usage(out, page.usage, presentation);
    // One column for the whole page, so that descriptions line up across sections; a single long
    // name or word can move them all under their names.
    const std::optional<std::size_t> column = description_column(page, presentation.width);
    for (const HelpSection& section : page.sections) append_section(out, page, section, column, presentation);
    if (!page.after.empty()) {
        out += '\n';
        // Unlike the about text, this is wrapped line by line, so that examples keep their breaks
        // and indents.
        append_lines(out, page.after, presentation.width);
    }
    return out;
}

std::string render_help(const CommandPath& path, HelpDetail detail) {
    return layout_help(gather_help(path, detail), Presentation{});
}

std::string render_version(const Command& command) {
    return std::string(command.name) + " " + std::string(command.version) + "\n";
}

}  // namespace argot
