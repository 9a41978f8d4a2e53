// The operating system's side of argot::System, and nothing else: the
// command line as UTF-8, writing to the standard streams, whether a stream is
// a terminal, its width, whether colour sequences can be shown, the
// environment, and replacing a file whole. The engine never sees the system;
// everything that differs between Unix and Windows lives behind these
// functions (posix.cpp, windows.cpp).
//
//     constexpr argot::Front front{"tool", argot::os::native};  // argot/run/run.hpp
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/run/system.hpp"

namespace argot::os {

// The process's words, program name first, as UTF-8. On Windows they are read
// as UTF-16 from the system (argv there is in the ANSI code page and loses
// what it cannot hold); a lone surrogate becomes bytes that are not UTF-8.
// On Unix argv as it is: bytes, viewed where they lie.
Arguments utf8_arguments(int argc, char** argv);

// All of the text, or false when the write or its flush failed (errno may
// say why). A Windows console is given the text as UTF-16; a pipe or file
// gets the bytes.
[[nodiscard]] bool write_all(Stream stream, std::string_view utf8);

bool is_terminal(Stream stream);

// The terminal's columns; nullopt when the stream is no terminal or its
// width is unknown.
std::optional<std::size_t> terminal_width(Stream stream);

// True when colour escape sequences written to the stream reach its reader
// as sequences. A Windows console shows them only in its virtual-terminal
// mode, which this switches on; false when it cannot (older consoles).
bool enable_colour_sequences(Stream stream);

// Runs `body` with standard output and error on the null device, then
// puts them back; false, without running it, when they cannot be moved.
bool run_silenced(Task body);

// The file's bytes, read whole, or why not: the system's words, or too
// large past `max_bytes`. The name is UTF-8, as the words are.
FileContents read_file(std::string_view path, std::size_t max_bytes);

// The system the process runs on, as the run helper asks for it: the
// functions above, the environment, and the cause of a failed write.
class Native final : public System {
   public:
    Arguments arguments(int argc, char** argv) const override;
    std::optional<WriteFailure> write_all(Stream stream, std::string_view utf8) const override;
    bool is_terminal(Stream stream) const override;
    std::optional<std::size_t> terminal_width(Stream stream) const override;
    bool enable_colour_sequences(Stream stream) const override;
    std::optional<std::string> variable(std::string_view name) const override;
    bool run_silenced(Task body) const override;
    FileContents read_file(std::string_view path, std::size_t max_bytes) const override;
};

inline constexpr Native native{};

}  // namespace argot::os
