// Classifies one command-line word, without knowing the command tree.
//
//     argot::lex("--name=value").kind;  // TokenKind::Long
//     argot::looks_like_negative_number("-5");  // true
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace argot {

enum class TokenKind {
    EndOfOptions,  // "--"
    Long,          // "--name" or "--name=value"
    Short,         // "-abc": a cluster of short names, possibly with a value joined
    Plain,         // anything else, "-" and "" included
};

struct Token {
    TokenKind kind;
    std::string_view word;                    // the whole word
    std::string_view name{};                  // Long: the name; Short: the cluster
    std::optional<std::string_view> value{};  // Long: the text after the first '='
};

// Inline: the parser asks once a word.
inline Token lex(std::string_view word) {
    // Most words are plain: one look at the first byte tells.
    if (word.size() < 2 || word[0] != '-') return Token{TokenKind::Plain, word};
    if (word.size() == 2 && word[1] == '-') return Token{TokenKind::EndOfOptions, word};
    if (word[1] == '-') {
        std::string_view body = word.substr(2);
        const auto equals = body.find('=');
        if (equals == std::string_view::npos) return Token{TokenKind::Long, word, body};
        return Token{TokenKind::Long, word, body.substr(0, equals), body.substr(equals + 1)};
    }
    return Token{TokenKind::Short, word, word.substr(1)};
}

// True for a word that a value must not be taken from without '=' or "--".
bool looks_like_option(std::string_view word);

// "-1", "-0.5": worth a hint that such values need "--" or '='.
bool looks_like_negative_number(std::string_view word);

// Each piece of a word split at `delimiter`, in order, handed to `take`
// until it returns false ('\0': the word whole); false when one did. The one
// split of a delimited list, for words of the line and values of variables.
template <class Take>
bool each_piece(std::string_view word, char delimiter, Take take) {
    for (std::string_view rest = word;;) {
        const std::size_t found = delimiter == '\0' ? std::string_view::npos : rest.find(delimiter);
        const std::size_t end = found == std::string_view::npos ? rest.size() : found;
        if (!take(rest.substr(0, end))) return false;
        if (end == rest.size()) return true;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace argot
