// Classifies one command-line word, without knowing the command tree.
//
//     argot::lex("--name=value").kind;  // TokenKind::Long
//     argot::looks_like_negative_number("-5");  // true
#pragma once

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

Token lex(std::string_view word);

// True for a word that a value must not be taken from without '=' or "--".
bool looks_like_option(std::string_view word);

// "-1", "-0.5": worth a hint that such values need "--" or '='.
bool looks_like_negative_number(std::string_view word);

}  // namespace argot
