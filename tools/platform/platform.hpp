// What the fronts need of the operating system, and nothing else: the
// command line as UTF-8, writing to the standard streams, whether a stream is
// a terminal, its width, and whether colour sequences can be shown. The
// engine and the grammar never see the system; everything that differs
// between Unix and Windows lives behind these functions.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rook::platform {

enum class Stream { Out, Err };

// The process's words, program name first, as UTF-8. On Windows they are read
// as UTF-16 from the system (argv there is in the ANSI code page and loses
// what it cannot hold); a lone surrogate becomes bytes that are not UTF-8.
// On Unix argv as it is: bytes.
std::vector<std::string> utf8_arguments(int argc, char** argv);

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
