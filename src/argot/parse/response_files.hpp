// Words of the form @FILE, read as the words written in that file: how long
// command lines are passed where a line is short (32,767 characters on
// Windows) and how build tools pass theirs everywhere. A program asks for it
// (Front::with_response_files, argot/run/run.hpp) or calls
// expand_response_files itself; a grammar that takes "@word" as it stands
// never meets it.
//
// In a file, words are separated by white space. 'Single quotes' keep all
// up to the next one; "double quotes" keep all up to the next one but a
// backslash, which, inside them as outside, takes the next character as it
// stands: a Windows path is written 'C:\dir' or C:\\dir. A file may name
// other files, max_response_file_depth deep; a file that names itself is an
// error. After "--", a word starting with '@' is a value as it stands, on
// the line and in a file. "@" alone names no file.
//
// The engine reads no file itself: it is handed a reader, as a parse is
// handed its environment:
//
//     const auto read = [](std::string_view path) -> argot::FileContents { ... };
//     argot::Result<argot::ResponseWords> words = argot::expand_response_files(argv, argot::FileReader(read));
//     if (words) auto parsed = argot::parse(tool, words.value().words());
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/parse/result.hpp"

namespace argot {

inline constexpr std::size_t max_response_file_depth = 16;
// A reader refuses a file past this size: a word such as @/dev/zero must
// end in an error, not in memory filled.
inline constexpr std::size_t max_response_file_bytes = std::size_t{16} << 20;

// What a reader found: the file's bytes, or why there are none.
struct ReadFailure {
    std::string cause{};  // the system's words, empty when it gave none
    bool too_large = false;
    bool missing = false;  // no file of that name: a default place may lack one
};
using FileContents = std::variant<std::string, ReadFailure>;

template <class Read>
concept FileRead = requires(const Read& read, std::string_view path) {
    { read(path) } -> std::convertible_to<FileContents>;
};

// Refers to a callable that reads a file whole (at most
// max_response_file_bytes) by the name as written; it must outlive this.
class FileReader {
   public:
    template <FileRead Read>
    explicit FileReader(const Read& read) : read_(&read), call_(&call_through<Read>) {}
    template <FileRead Read>
    explicit FileReader(const Read&&) = delete;

    // Out of line, as is anything that makes a FileContents: a variant
    // made in a header costs every file that includes it to compile.
    FileContents operator()(std::string_view path) const;

   private:
    template <class Read>
    static FileContents call_through(const void* read, std::string_view path) {
        return (*static_cast<const Read*>(read))(path);
    }

    const void* read_;
    FileContents (*call_)(const void*, std::string_view);
};

// The words with every @FILE replaced by its words. It views the words it
// was given when none names a file (nothing is copied), so those must
// outlive it.
class ResponseWords {
   public:
    std::span<const std::string_view> words() const {
        return expanded_ ? std::span<const std::string_view>(views_.data(), views_.size()) : given_;
    }

   private:
    friend Result<ResponseWords> expand_response_files(std::span<const std::string_view>, const FileReader&);

    std::span<const std::string_view> given_;
    bool expanded_ = false;
    // Moving the object moves these buffers, not the strings in them, so the
    // views stay good.
    std::vector<std::string> read_;
    std::vector<std::string_view> views_;
};

// The first word is the program's name and is never read as a file.
Result<ResponseWords> expand_response_files(std::span<const std::string_view> words, const FileReader& read);

// The words written in a response file's text (UTF-8 already checked), or
// what makes it malformed (ResponseFile: its line).
std::variant<std::vector<std::string>, FileFault> split_response_file(std::string_view text);

}  // namespace argot
