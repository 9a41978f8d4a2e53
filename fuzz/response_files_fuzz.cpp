// Response files from any bytes. The input is two files, split at its first
// NUL byte: "a", which the line names, and "b", which "a" may name. Every
// input must expand to words or end in an error that names a file; the
// error's message is one clean line; the same input gives the same outcome
// twice; a word the splitter gives, written back single-quoted, splits to
// itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/parse/response_files.hpp"
#include "shown_text.hpp"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

std::string single_quoted(std::string_view word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::variant<std::vector<std::string>, std::string> expand(std::string_view a, std::string_view b) {
    const auto read = [&](std::string_view path) -> argot::FileContents {
        if (path == "a") return std::string(a);
        if (path == "b") return std::string(b);
        return argot::ReadFailure{.cause = "no such file"};
    };
    const std::vector<std::string_view> line{"tool", "@a", "x"};
    const argot::Result<argot::ResponseWords> expanded = argot::expand_response_files(line, argot::FileReader(read));
    if (!expanded) {
        const argot::ParseError& error = expanded.error();
        require(error.sentence == argot::Sentence::ResponseFile);
        const std::string message = error.message();
        require(fuzz_shown::is_clean(message, false));
        return message;
    }
    const std::span<const std::string_view> words = expanded.value().words();
    require(words.size() >= 2 && words.front() == "tool" && words.back() == "x");
    return std::vector<std::string>(words.begin(), words.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(input.find('\0'), input.size());
    const std::string_view a = input.substr(0, cut);
    const std::string_view b = cut < input.size() ? input.substr(cut + 1) : std::string_view();
    require(expand(a, b) == expand(a, b));

    const auto split = argot::split_response_file(a);
    if (const auto* words = std::get_if<std::vector<std::string>>(&split)) {
        for (const std::string& word : *words) {
            const auto again = argot::split_response_file(single_quoted(word));
            const auto* back = std::get_if<std::vector<std::string>>(&again);
            require(back != nullptr && back->size() == 1 && back->front() == word);
        }
    }
    return 0;
}
