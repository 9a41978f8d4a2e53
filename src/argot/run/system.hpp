// What the run helper (run.hpp) needs of the operating system, and no more.
// The engine makes no system call of its own: a program hands its front the
// system it runs on, argot::os::native from the os library (src/os), and a
// test hands it one of its own to see what a front reads and writes.
//
//     constexpr argot::Front front{"tool", argot::os::native};
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "argot/parse/response_files.hpp"
#include "argot/run/borrowed.hpp"

namespace argot {

enum class Stream : std::uint8_t { Out, Err };

// A write that did not reach its stream, with the system's words for why
// (empty when it gave none).
struct WriteFailure {
    std::string cause;
};

// The process's words, program name first: viewed where they lie when the
// system's own are UTF-8 already, or owned once converted. A hook runs its
// program on every event, so a short command line costs no allocation.
class Arguments {
   public:
    Arguments() = default;
    // Views argv's words; they outlive the object.
    static Arguments viewing(int argc, char* const* argv) {
        Arguments arguments;
        arguments.view(std::span<char* const>(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0));
        return arguments;
    }
    // Holds words the system gave in another form, converted.
    static Arguments owning(std::vector<std::string> words) {
        Arguments arguments;
        arguments.owned_ = std::move(words);
        arguments.view(arguments.owned_);
        return arguments;
    }

    std::span<const std::string_view> words() const {
        if (count_ <= few_.size()) return {few_.data(), count_};
        return many_;
    }

   private:
    template <class Words>
    void view(const Words& words) {
        count_ = words.size();
        if (count_ <= few_.size()) {
            for (std::size_t i = 0; i < count_; ++i) few_[i] = words[i];
        } else {
            many_.assign(words.begin(), words.end());
        }
    }

    // Moving the object moves this vector's buffer, not its strings, so the
    // views into them still hold.
    std::vector<std::string> owned_;
    std::array<std::string_view, 8> few_{};
    std::vector<std::string_view> many_;
    std::size_t count_ = 0;
};

// Code to run once, borrowed for the one call it is handed to.
using Task = Borrowed<void()>;

class System {
   public:
    // The process's words, program name first, as UTF-8.
    virtual Arguments arguments(int argc, char** argv) const = 0;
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
    // The file's bytes, read whole, or why not; a file past `max_bytes` is
    // refused as too large. Only for response files, which a program asks
    // for (Front::with_response_files): a system that reads no files says so.
    virtual FileContents read_file(std::string_view path, std::size_t max_bytes) const;
    // Runs `body` with standard output and error sent nowhere, so that
    // nothing written meanwhile reaches them, then puts them back; false,
    // and `body` is not run, where they cannot be sent away. For code of
    // the program's own that must not write, such as value completers.
    virtual bool run_silenced(Task body) const {
        body();
        return true;
    }

   protected:
    // Never owned through this interface: a front only points at one.
    ~System() = default;
};

}  // namespace argot
