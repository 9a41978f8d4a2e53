/*
 * Replaces each word of the form @FILE by the words written in that file, and files named inside
 * files likewise. expand_response_files first looks whether any word needs it, and if so lets an
 * Expansion walk the line depth first. For each file, Expansion reads the text, checks it, has
 * split_response_file cut it into words and passes these through the same test as the words of the
 * line. Words read are stored apart from the order of the result, which a list of entries keeps,
 * and views are made only at the end. The first failure ends the walk.
 */
#include "argot/parse/response_files.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "argot/text/text.hpp"

namespace argot {
namespace {

// The size test also keeps front() from an empty word.
bool names_a_file(std::string_view word) {
    return word.size() > 1 && word.front() == '@';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t line_at(std::string_view text, std::size_t offset) {
    return 1 +
           static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Where the text stops being UTF-8, if it does.
std::optional<std::size_t> first_invalid_byte(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<DecodedCodePoint> decoded = decode_utf8(text.substr(at));
        if (!decoded) return at;
        at += decoded->length;
    }
    return std::nullopt;
}

// One word of the expanded line: the index of a word of the line or of one
// read from a file. The views are made once all are read, as reading more
// moves the strings.
struct Entry {
    bool from_file;
    std::size_t index;
};

class Expansion {
   public:
    Expansion(std::span<const std::string_view> given, const FileReader& read) : given_(given), read_(read) {}

    std::optional<ParseError> run() {
        for (std::size_t i = 0; i < given_.size(); ++i) {
            if (auto failed = add(given_[i], Entry{false, i}, i == 0)) return failed;
        }
        return std::nullopt;
    }

    // Call once, after run() succeeds, as it empties words_. The strings move first, so that the
    // views point into `read`, which the result keeps, and the entries' indexes hold there too.
    void into(std::vector<std::string>& read, std::vector<std::string_view>& views) {
        read = std::move(words_);
        views.reserve(entries_.size());
        for (const Entry& entry : entries_) views.push_back(entry.from_file ? read[entry.index] : given_[entry.index]);
    }

   private:
    std::optional<ParseError> add(std::string_view word, Entry entry, bool program_name) {
        if (program_name || options_ended_ || !names_a_file(word)) {
            // The flag covers all that follows: a "--" inside a file also ends expansion for the
            // rest of the files around it and of the line.
            if (word == "--" && !program_name) options_ended_ = true;
            entries_.push_back(entry);
            return std::nullopt;
        }
        // The name is copied because `word` may view a string in words_, which grows, and so moves
        // its strings, while the file is read.
        return add_file(std::string(word.substr(1)));
    }

    std::optional<ParseError> add_file(const std::string& name) {
        // Only files still being read count, so a line may name the same file twice, one after the
        // other.
        if (std::find(open_.begin(), open_.end(), name) != open_.end()) {
            return response_file_error(FileFault{.problem = FileProblem::Cycle, .name = name});
        }
        // With 16 files open, a seventeenth inside them is refused before it is read.
        if (open_.size() == max_response_file_depth) {
            return response_file_error(
                FileFault{.problem = FileProblem::TooDeep, .name = name, .limit = max_response_file_depth});
        }
        FileContents contents = read_(name);
        if (const ReadFailure* failure = std::get_if<ReadFailure>(&contents)) {
            if (failure->too_large) {
                return response_file_error(
                    FileFault{.problem = FileProblem::TooLarge, .name = name, .limit = max_response_file_bytes});
            }
            return response_file_error(
                FileFault{.problem = FileProblem::Unreadable, .name = name, .cause = failure->cause});
        }
        std::string_view text = std::get<std::string>(contents);
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark, as Windows editors write
        if (const std::optional<std::size_t> invalid = first_invalid_byte(text)) {
            return response_file_error(
                FileFault{.problem = FileProblem::NotUtf8, .name = name, .line = line_at(text, *invalid)});
        }
        auto split = split_response_file(text);
        if (FileFault* fault = std::get_if<FileFault>(&split)) {
            // The splitter sees only text, so the name is filled in here.
            fault->name = name;
            return response_file_error(std::move(*fault));
        }
        open_.push_back(name);
        // A word that names a file stays in words_ but gets no entry. If a file holds `a @b c` and
        // b holds `x`, words_ becomes a, @b, x, c and the entries point to 0, 2 and 3.
        for (std::string& word : std::get<std::vector<std::string>>(split)) {
            words_.push_back(std::move(word));
            if (auto failed = add(words_.back(), Entry{true, words_.size() - 1}, false)) return failed;
        }
        open_.pop_back();
        return std::nullopt;
    }

    std::span<const std::string_view> given_;
    const FileReader& read_;
    std::vector<std::string> words_;  // read from files
    std::vector<Entry> entries_;
    std::vector<std::string> open_;  // the files being read, outermost first
    bool options_ended_ = false;
};

}  // namespace

std::variant<std::vector<std::string>, FileFault> split_response_file(std::string_view text) {
    enum class In : std::uint8_t { Blank, Word, Single, Double };
    std::vector<std::string> words;
    std::string word;
    // In::Word means that a word has begun, even an empty one, so '' yields an empty word. A
    // closing quote returns there rather than to Blank: a'b c'd is the one word "ab cd".
    In in = In::Blank;
    std::size_t quote_opened = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in == In::Single) {
            if (c == '\'')
                in = In::Word;
            else
                word += c;
            continue;
        }
        if (c == '\\') {
            if (i + 1 == text.size()) {
                return FileFault{.problem = FileProblem::LoneEscape, .line = line_at(text, i)};
            }
            // The escaped character is taken unread, so a blank, a quote or a newline becomes part
            // of the word.
            word += text[++i];
            if (in == In::Blank) in = In::Word;
            continue;
        }
        if (in == In::Double) {
            if (c == '"')
                in = In::Word;
            else
                word += c;
            continue;
        }
        if (is_blank(c)) {
            if (in == In::Word) words.push_back(std::move(word));
            word.clear();
            in = In::Blank;
        } else if (c == '\'' || c == '"') {
            in = c == '\'' ? In::Single : In::Double;
            quote_opened = i;
        } else {
            word += c;
            in = In::Word;
        }
    }
    if (in == In::Single || in == In::Double) {
        return FileFault{.problem = FileProblem::OpenQuote, .line = line_at(text, quote_opened)};
    }
    // The last word needs no blank after it.
    if (in == In::Word) words.push_back(std::move(word));
    return words;
}

FileContents FileReader::operator()(std::string_view path) const {
    return call_(read_, path);
}

Result<ResponseWords> expand_response_files(std::span<const std::string_view> words, const FileReader& read) {
    ResponseWords expanded;
    expanded.given_ = words;
    // A line that names no file costs a glance at each word.
    const auto end = std::find(words.begin() + (words.empty() ? 0 : 1), words.end(), std::string_view("--"));
    // The search stops at the first "--", since a later '@' names no file. The offset of 1 skips
    // the program's name, and is 0 for an empty line to stay in range.
    if (std::none_of(words.begin() + (words.empty() ? 0 : 1), end, names_a_file)) return expanded;
    Expansion expansion(words, read);
    if (std::optional<ParseError> failed = expansion.run()) return std::move(*failed);
    expansion.into(expanded.read_, expanded.views_);
    expanded.expanded_ = true;
    return expanded;
}

}  // namespace argot
