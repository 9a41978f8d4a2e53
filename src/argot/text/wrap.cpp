/*
 * Fills lines word by word, measured in terminal cells rather than bytes. for_each_word cuts a
 * stretch without line breaks into words for a callback; wrap collects the lines, append_wrapped
 * writes them indented into the caller's buffer, and widest_word only measures. The first two each
 * hold the filling rule, so a change to one must be made in the other to keep their lines the
 * same.
 */
#include "argot/text/wrap.hpp"

#include <algorithm>

#include "argot/text/text.hpp"

namespace argot {
namespace {

template <class Each>
void for_each_word(std::string_view line, Each each) {
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        // "[default: 500]" reads as one word.
        const std::size_t closing = line.starts_with('[') ? line.find(']') : std::string_view::npos;
        // The search starts at the closing bracket, so blanks before it are passed over and what
        // touches it stays attached: "[default: 500], x" gives "[default: 500],". An unclosed
        // bracket gets no such treatment.
        const std::size_t end = std::min(line.find(' ', closing == std::string_view::npos ? 0 : closing), line.size());
        each(line.substr(0, end));
        line.remove_prefix(end);
    }
}

}  // namespace

std::vector<std::string> wrap(std::string_view text, std::size_t first, std::size_t rest) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t used = 0;
    const auto room = [&] { return lines.empty() ? first : rest; };
    const auto end_line = [&] {
        lines.push_back(std::move(current));
        current.clear();
        used = 0;
    };
    while (true) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        for_each_word(text.substr(0, end), [&](std::string_view word) {
            const std::size_t cells = display_width(word);
            // The 1 is the blank before the word: 16 cells and a word of 14 need 31, too many for
            // 20. An empty line takes any word, however wide.
            if (used != 0 && used + 1 + cells > room()) end_line();
            if (used != 0) {
                current += ' ';
                ++used;
            }
            current += word;
            used += cells;
        });
        // Runs even when no word was found, so an empty stretch, or empty text, still gives a
        // line.
        end_line();
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string wrap_hanging(std::string_view text, std::size_t first, std::size_t width, std::size_t indent) {
    std::string out;
    append_wrapped(out, text, first, width, indent);
    return out;
}

// The lines wrap() gives, written as they are found: a line that holds a
// word is indented (after the first), and each ends with '\n'.
void append_wrapped(std::string& out, std::string_view text, std::size_t first, std::size_t width,
                    std::size_t indent) {
    // The sizes are unsigned, so an indent wider than the page would otherwise wrap round to a
    // huge width.
    const std::size_t rest = width > indent ? width - indent : 0;
    bool first_line = true;
    bool line_started = false;
    std::size_t used = 0;
    const auto end_line = [&] {
        out += '\n';
        first_line = false;
        line_started = false;
        used = 0;
    };
    while (true) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        for_each_word(text.substr(0, end), [&](std::string_view word) {
            const std::size_t cells = display_width(word);
            if (used != 0 && used + 1 + cells > (first_line ? first : rest)) end_line();
            if (used != 0) {
                out += ' ';
                ++used;
            }
            // The indent waits for a word, so a line without one stays empty. It is not added to
            // `used` because `rest` already leaves it out.
            if (!line_started && !first_line) out.append(indent, ' ');
            line_started = true;
            out += word;
            used += cells;
        });
        end_line();
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
    }
}

std::size_t widest_word(std::string_view text) {
    std::size_t widest = 0;
    // Line breaks part words as blanks do.
    for (std::size_t end = 0; !text.empty(); text.remove_prefix(std::min(end + 1, text.size()))) {
        end = std::min(text.find('\n'), text.size());
        for_each_word(text.substr(0, end),
                      [&](std::string_view word) { widest = std::max(widest, display_width(word)); });
    }
    return widest;
}

}  // namespace argot
