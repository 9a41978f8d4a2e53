#include "argot/completion/quote.hpp"

#include <algorithm>

#include "argot/completion/model.hpp"

namespace argot::completion {
namespace {

bool is_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_plain_word(std::string_view word) {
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
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string fish_word(std::string_view word) {
    return is_plain_word(word) ? std::string(word) : fish_quote(word);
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
