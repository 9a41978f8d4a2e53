/*
 * Judges a word by its characters alone, and the two answers overlap: "-5" passes both tests,
 * while a lone "-" passes neither.
 */
#include "argot/parse/lexer.hpp"

namespace argot {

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
    // Signs and dots alone make no number: "-." fails here, "-.5" and "-5." pass.
    return digit_seen;
}

}  // namespace argot
