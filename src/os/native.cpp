// What Unix and Windows share: the environment and the C library's words
// for a failed write.
#include "os/native.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace argot::os {

Arguments Native::arguments(int argc, char** argv) const {
    return utf8_arguments(argc, argv);
}

std::optional<WriteFailure> Native::write_all(Stream stream, std::string_view utf8) const {
    // Cleared first, so that a failure which sets no errno is not blamed on an older error.
    errno = 0;
    // The os:: prefix selects the free function; without it the name would find this member.
    if (os::write_all(stream, utf8)) return std::nullopt;
    // Saved at once, before building the strings can change it.
    const int cause = errno;
    return WriteFailure{cause != 0 ? std::string(std::strerror(cause)) : std::string()};
}

bool Native::is_terminal(Stream stream) const {
    return os::is_terminal(stream);
}

std::optional<std::size_t> Native::terminal_width(Stream stream) const {
    return os::terminal_width(stream);
}

bool Native::enable_colour_sequences(Stream stream) const {
    return os::enable_colour_sequences(stream);
}

std::optional<std::string> Native::variable(std::string_view name) const {
    // A string_view need not end in a NUL, which getenv requires, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    // Unset gives nullopt; set but empty gives an empty string.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool Native::run_silenced(Task body) const {
    return os::run_silenced(body);
}

FileContents Native::read_file(std::string_view path, std::size_t max_bytes) const {
    return os::read_file(path, max_bytes);
}

}  // namespace argot::os
