/*
 * Turns text into literals for POSIX shells, fish and PowerShell, and fits embedded script text to
 * one program. Each quoter copies the text into single quotes and changes only what could end the
 * literal or be read as an escape there. The `_word` forms first ask is_plain_word and fall back
 * to their quoter. The rest makes function names, fills the prefix in and writes the header
 * comment.
 */
#include "argot/completion/quote.hpp"

#include <algorithm>

#include "argot/completion/model.hpp"

namespace argot::completion {
namespace {

bool is_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_plain_word(std::string_view word) {
    // all_of holds for an empty range, yet an empty word left bare would vanish from the command
    // line: it has to be written as ''.
    if (word.empty()) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return is_alnum(c) || std::string_view("_-+.,/:@%=").find(c) != std::string_view::npos;
    });
}

}  // namespace

std::string sh_quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            // Nothing can be escaped within these quotes, so this closes them, adds an escaped
            // quote and opens them again: it's becomes 'it'\''s'.
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string sh_word(std::string_view word) {
    return is_plain_word(word) ? std::string(word) : sh_quote(word);
}

std::string fish_quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // Without the doubled backslash, a text ending in one would escape the closing quote.
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string fish_word(std::string_view word) {
    return is_plain_word(word) ? std::string(word) : fish_quote(word);
}

std::string ps_quote(std::string_view text) {
    // U+2018 to U+201B, which PowerShell takes for ' as well.
    constexpr std::string_view curly[] = {"\u2018", "\u2019", "\u201a", "\u201b"};
    std::string out = "'";
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\'') {
            out += "''";
            continue;
        }
        const auto quote = std::find_if(std::begin(curly), std::end(curly),
                                        [&](std::string_view q) { return text.substr(at).starts_with(q); });
        if (quote != std::end(curly)) {
            out.append(*quote).append(*quote);
            // The loop's own ++at steps over the last byte: a quote of three bytes at 4 moves `at`
            // to 6, and the next round starts at 7.
            at += quote->size() - 1;
            continue;
        }
        out += text[at];
    }
    return out + "'";
}

std::string identifier(std::string_view name) {
    std::string out;
    for (char c : name) out += is_alnum(c) ? c : '_';
    return out.empty() ? std::string("_") : out;
}

std::string fill_program(std::string_view program, std::string_view prefix) {
    constexpr std::string_view placeholder = "ARGOT";
    std::string out;
    std::size_t from = 0;
    // The search goes on in `program`, not in `out`, so a prefix that itself holds the placeholder
    // is not filled again.
    for (std::size_t at = program.find(placeholder); at != std::string_view::npos;
         at = program.find(placeholder, from)) {
        out.append(program.substr(from, at - from)).append(prefix);
        from = at + placeholder.size();
    }
    return out.append(program.substr(from));
}

std::string script_header(std::string_view shell, std::string_view program) {
    return "# " + std::string(shell) + " completion for " + one_line(program) +
           "\n# Generated from the program's command tree; edits are lost.\n";
}

}  // namespace argot::completion
