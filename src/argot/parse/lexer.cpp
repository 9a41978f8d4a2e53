#include "argot/parse/lexer.hpp"

namespace argot {

Token lex(std::string_view word) {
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

bool looks_like_option(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

bool looks_like_negative_number(std::string_view word) {
    if (word.size() < 2 || word.front() != '-') return false;
    bool digit_seen = false;
    bool dot_seen = false;
    for (char c : word.substr(1)) {
        if (c >= '0' && c <= '9') {
            digit_seen = true;
        } else if (c == '.' && !dot_seen) {
            dot_seen = true;
        } else {
            return false;
        }
    }
    return digit_seen;
}

}  // namespace argot
