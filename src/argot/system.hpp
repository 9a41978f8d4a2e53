// What the run helper (run.hpp) needs of the operating system, and no more.
// The engine makes no system call of its own: a program hands its front the
// system it runs on, argot::os::native from the os library (src/os), and a
// test hands it one of its own to see what a front reads and writes.
//
//     constexpr argot::Front front{"tool", argot::os::native};
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace argot {

enum class Stream : std::uint8_t { Out, Err };

// A write that did not reach its stream, with the system's words for why
// (empty when it gave none).
struct WriteFailure {
    std::string cause;
};

class System {
   public:
    // The process's words, program name first, as UTF-8.
    virtual std::vector<std::string> arguments(int argc, char** argv) const = 0;
    // All of the text, flushed; or why not.
    [[nodiscard]] virtual std::optional<WriteFailure> write_all(Stream stream, std::string_view utf8) const = 0;
    virtual bool is_terminal(Stream stream) const = 0;
    // The terminal's columns; nullopt when the stream is no terminal or its
    // width is unknown.
    virtual std::optional<std::size_t> terminal_width(Stream stream) const = 0;
    // Whether colour sequences written to the stream reach its reader as
    // sequences, switching them on where the system must be asked to.
    virtual bool enable_colour_sequences(Stream stream) const = 0;
    // The environment variable's value; nullopt when it is not set.
    virtual std::optional<std::string> variable(std::string_view name) const = 0;

   protected:
    // Never owned through this interface: a front only points at one.
    ~System() = default;
};

}  // namespace argot
