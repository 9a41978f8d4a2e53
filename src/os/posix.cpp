// Unix: words and file names are bytes, and the terminal takes UTF-8 and
// colour sequences as they are.
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "os/native.hpp"

namespace argot::os {
namespace {

std::FILE* file_of(Stream stream) {
    return stream == Stream::Out ? stdout : stderr;
}

int descriptor_of(Stream stream) {
    return stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
}

bool write_descriptor(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Arguments utf8_arguments(int argc, char** argv) {
    return Arguments::viewing(argc, argv);
}

// Straight to the descriptor: stdio would first ask the system what the
// stream is and allocate a buffer, on every run, for a text written at once.
// What the program wrote through stdio goes first.
bool write_all(Stream stream, std::string_view utf8) {
    return std::fflush(file_of(stream)) == 0 && write_descriptor(descriptor_of(stream), utf8);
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

bool replace_file(const std::filesystem::path& target, std::string_view contents) {
    std::string name = target.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) return false;
    // mkstemp makes the file private; give it what a plain create would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool done = ::fchmod(descriptor, 0666 & ~mask) == 0 && write_descriptor(descriptor, contents);
    done = ::close(descriptor) == 0 && done;
    done = done && ::rename(name.c_str(), target.c_str()) == 0;
    if (!done) ::unlink(name.c_str());
    return done;
}

}  // namespace argot::os
