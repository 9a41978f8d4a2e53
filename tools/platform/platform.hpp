// What the fronts need of the operating system, and nothing else: the
// command line as UTF-8, writing to the standard streams, whether a stream is
// a terminal, its width, and whether colour sequences can be shown. The
// engine and the grammar never see the system; everything that differs
// between Unix and Windows lives behind these functions.
//
//     const rook::platform::Arguments arguments(argc, argv);
//     std::span<const std::string_view> words = arguments.words();
//     if (!rook::platform::write_all(rook::platform::Stream::Out, text)) return 1;
//
// A program's main wants platform/run.hpp, which does all of this for it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rook::platform {

enum class Stream { Out, Err };

// The process's words, program name first, as UTF-8. On Windows they are read
// as UTF-16 from the system (argv there is in the ANSI code page and loses
// what it cannot hold); a lone surrogate becomes bytes that are not UTF-8.
// On Unix argv as it is: bytes, viewed where they lie. A hook runs rook on
// every event, so a short command line costs its start-up no allocation.
class Arguments {
   public:
    Arguments(int argc, char** argv);
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    std::span<const std::string_view> words() const { return words_; }

   private:
    template <class Words>
    void view(const Words& words) {
        if (words.size() <= few_.size()) {
            std::copy(words.begin(), words.end(), few_.begin());
            words_ = std::span<const std::string_view>(few_.data(), words.size());
        } else {
            many_.assign(words.begin(), words.end());
            words_ = many_;
        }
    }

    std::vector<std::string> converted_;  // Windows: the UTF-8 that the words view
    std::array<std::string_view, 8> few_{};
    std::vector<std::string_view> many_;
    std::span<const std::string_view> words_;
};

// All of the text, or false when the write or its flush failed. A Windows
// console is given the text as UTF-16; a pipe or file gets the bytes.
[[nodiscard]] bool write_all(Stream stream, std::string_view utf8);

bool is_terminal(Stream stream);

// The terminal's columns; nullopt when the stream is no terminal or its
// width is unknown.
std::optional<std::size_t> terminal_width(Stream stream);

// True when colour escape sequences written to the stream reach its reader
// as sequences. A Windows console shows them only in its virtual-terminal
// mode, which this switches on; false when it cannot (older consoles).
bool enable_colour_sequences(Stream stream);

// Replaces the file at `target` with `contents`, whole or not at all: writes
// a new file beside it, created exclusively under a name no one can plant in
// advance (a link left at a guessable name is never followed), then renames
// it over the target. False when any step fails; the new file is then gone.
[[nodiscard]] bool replace_file(const std::filesystem::path& target, std::string_view contents);

}  // namespace rook::platform
