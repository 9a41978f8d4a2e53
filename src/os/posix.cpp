// Unix: words and file names are bytes, and the terminal takes UTF-8 and
// colour sequences as they are.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "os/files.hpp"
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

bool run_silenced(Task body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int out = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int err = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const bool moved = nowhere >= 0 && out >= 0 && err >= 0 && ::dup2(nowhere, STDOUT_FILENO) >= 0 &&
                       ::dup2(nowhere, STDERR_FILENO) >= 0;
    if (moved) {
        body();
        std::fflush(stdout);
        std::fflush(stderr);
    }
    // Put back whatever was moved, even when only one stream was.
    if (out >= 0) (void)::dup2(out, STDOUT_FILENO);
    if (err >= 0) (void)::dup2(err, STDERR_FILENO);
    for (const int descriptor : {nowhere, out, err}) {
        if (descriptor >= 0) ::close(descriptor);
    }
    return moved;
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

FileContents read_file(std::string_view path, std::size_t max_bytes) {
    // A name with a NUL byte would open the file its head names.
    if (path.find('\0') != std::string_view::npos) return ReadFailure{.cause = std::strerror(EINVAL)};
    const int descriptor = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return ReadFailure{.cause = std::strerror(errno), .missing = errno == ENOENT};
    std::string bytes;
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int cause = errno;
            ::close(descriptor);
            return ReadFailure{.cause = std::strerror(cause)};
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
            ::close(descriptor);
            return ReadFailure{.too_large = true};
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return bytes;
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
