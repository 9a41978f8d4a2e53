// Unix: words and file names are bytes, and the terminal takes UTF-8 and
// colour sequences as they are.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/platform.hpp"

namespace rook::platform {
namespace {

std::FILE* file_of(Stream stream) {
    return stream == Stream::Out ? stdout : stderr;
}

int descriptor_of(Stream stream) {
    return stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool write_all(Stream stream, std::string_view utf8) {
    std::FILE* file = file_of(stream);
    const bool written = std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
    const bool flushed = std::fflush(file) == 0;
    return written && flushed;
}

bool is_terminal(Stream stream) {
    return ::isatty(descriptor_of(stream)) == 1;
}

std::optional<std::size_t> terminal_width(Stream stream) {
    winsize size{};
    if (::ioctl(descriptor_of(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
    return size.ws_col;
}

bool enable_colour_sequences(Stream /*stream*/) {
    return true;
}

}  // namespace rook::platform
