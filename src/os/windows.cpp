// Windows: the command line is UTF-16 and main's argv a lossy copy of it in
// the ANSI code page; a console takes UTF-16 text (WriteConsoleW), while a
// pipe or file takes bytes; colour sequences need the console's
// virtual-terminal mode.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// after windows.h
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "argot/text/utf16.hpp"
#include "os/files.hpp"
#include "os/native.hpp"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
// Defined here for SDK headers that lack the name; the console itself may still refuse the mode,
// which enable_colour_sequences reports as false.
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace argot::os {
namespace {

// Old consoles reject a single WriteConsoleW of more than about 64 KiB.
constexpr std::size_t console_chunk = 8192;

HANDLE handle_of(Stream stream) {
    return ::GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// GetStdHandle gives null when the process has no such stream and INVALID_HANDLE_VALUE when the
// call fails, so both count as closed.
bool is_open(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// GetConsoleMode succeeds on consoles and fails on pipes and files, so an empty result doubles as
// the answer "not a console" for write_all, is_terminal and enable_colour_sequences.
std::optional<DWORD> console_mode(HANDLE handle) {
    DWORD mode = 0;
    if (!is_open(handle) || ::GetConsoleMode(handle, &mode) == 0) return std::nullopt;
    return mode;
}

// wchar_t is 16 bits on Windows, so each unit is copied across unchanged; surrogate pairs stay as
// two units.
std::u16string units_of(const wchar_t* wide) {
    const std::wstring_view view(wide);
    return std::u16string(view.begin(), view.end());
}

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Sends the text in pieces of at most console_chunk units. The step back for a pair happens just
// when more text follows, where count is the full 8192, so it drops to 8191 and cannot reach zero.
bool write_console(HANDLE handle, std::string_view utf8) {
    const std::u16string units = argot::utf16_from_utf8(utf8);
    std::size_t done = 0;
    while (done < units.size()) {
        std::size_t count = std::min(console_chunk, units.size() - done);
        // A pair split over two writes would show as two replacement marks.
        if (done + count < units.size() && is_high_surrogate(units[done + count - 1])) --count;
        const std::wstring chunk(units.begin() + static_cast<std::ptrdiff_t>(done),
                                 units.begin() + static_cast<std::ptrdiff_t>(done + count));
        DWORD written = 0;
        // A call that succeeds but writes nothing counts as a failure, or the loop would spin
        // forever. Otherwise done moves on by what was written, which may be less than the chunk.
        if (::WriteConsoleW(handle, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr) == 0 ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

bool write_bytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count. Without the cap, a size of 5 GiB would be cut to 1 GiB
        // by the cast; with it, the loop makes five writes of 1 GiB.
        const auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (::WriteFile(handle, bytes.data(), count, &written, nullptr) == 0 || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

// Splits the UTF-16 command line anew and converts each word, and falls back to the lossy argv
// just when the split fails.
Arguments utf8_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return Arguments::owning(std::vector<std::string>(argv, argv + argc));
    // The pointers and the strings they point to share one block, so a single LocalFree releases
    // them all, also when a conversion below throws.
    const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> owner(wide, &::LocalFree);
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) words.push_back(argot::utf8_from_utf16(units_of(wide[i])));
    return Arguments::owning(std::move(words));
}

bool write_all(Stream stream, std::string_view utf8) {
    const HANDLE handle = handle_of(stream);
    if (!is_open(handle)) return false;
    if (console_mode(handle)) return write_console(handle, utf8);
    return write_bytes(handle, utf8);
}

// The C runtime's descriptors (printf, std::cout) and the system's handles
// (WriteFile, WriteConsoleW) are moved apart, and both put back.
bool run_silenced(Task body) {
    // Text buffered before the switch belongs to the real output, so it has to leave before
    // descriptor 1 or 2 points elsewhere.
    std::fflush(stdout);
    std::fflush(stderr);
    const HANDLE out_handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err_handle = ::GetStdHandle(STD_ERROR_HANDLE);
    const int nowhere = ::_open("NUL", _O_WRONLY | _O_BINARY);
    const int out = ::_dup(1);
    const int err = ::_dup(2);
    // This handle still belongs to the descriptor nowhere and goes away when that is closed.
    const auto null_handle = nowhere >= 0 ? reinterpret_cast<HANDLE>(::_get_osfhandle(nowhere)) : INVALID_HANDLE_VALUE;
    // The chain stops at the first failure. Descriptors 1 and 2 are touched only once both copies
    // exist, so whatever was changed can be put back below. When any step fails, the body does not
    // run and the result is false.
    const bool moved = nowhere >= 0 && out >= 0 && err >= 0 && ::_dup2(nowhere, 1) == 0 && ::_dup2(nowhere, 2) == 0 &&
                       ::SetStdHandle(STD_OUTPUT_HANDLE, null_handle) != 0 &&
                       ::SetStdHandle(STD_ERROR_HANDLE, null_handle) != 0;
    if (moved) {
        body();
        // What the body left in the buffers must go to NUL now; after the restore it would appear
        // on the real output.
        std::fflush(stdout);
        std::fflush(stderr);
    }
    if (out >= 0) (void)::_dup2(out, 1);
    if (err >= 0) (void)::_dup2(err, 2);
    ::SetStdHandle(STD_OUTPUT_HANDLE, out_handle);
    ::SetStdHandle(STD_ERROR_HANDLE, err_handle);
    // Closed last, once neither the descriptors nor the standard handles refer to NUL any more.
    for (const int descriptor : {nowhere, out, err}) {
        if (descriptor >= 0) ::_close(descriptor);
    }
    return moved;
}

bool is_terminal(Stream stream) {
    return console_mode(handle_of(stream)).has_value();
}

// Right is the last visible column, not one past it, hence the + 1: Left 0 and Right 79 make 80
// columns. Anything but a console screen gives an empty result.
std::optional<std::size_t> terminal_width(Stream stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(handle_of(stream), &info) == 0) return std::nullopt;
    // The visible window, not the buffer, which may be wider and scroll.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns <= 0) return std::nullopt;
    return static_cast<std::size_t>(columns);
}

bool enable_colour_sequences(Stream stream) {
    const HANDLE handle = handle_of(stream);
    const std::optional<DWORD> mode = console_mode(handle);
    if (!mode) return true;  // a pipe or file passes the sequences on as bytes
    if ((*mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    // The new bit is added to the mode just read, so the console's other settings stay as they
    // were.
    return ::SetConsoleMode(handle, *mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

FileContents read_file(std::string_view path, std::size_t max_bytes) {
    const auto failure = [] {
        return ReadFailure{.cause = std::system_category().message(static_cast<int>(::GetLastError()))};
    };
    // c_str() would end at the embedded null, and CreateFileW would open the file with the shorter
    // name instead.
    if (path.find('\0') != std::string_view::npos)
        return ReadFailure{.cause = std::system_category().message(ERROR_INVALID_NAME)};
    const std::u16string name16 = utf16_from_utf8(path);
    const std::wstring name(name16.begin(), name16.end());
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The code is taken before the message is built, since the calls in between may change the
        // thread's last error.
        const DWORD code = ::GetLastError();
        ReadFailure why = failure();
        why.missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return why;
    }
    const std::unique_ptr<void, decltype(&::CloseHandle)> owner(file, &::CloseHandle);
    std::string bytes;
    std::array<char, 65536> chunk{};
    for (;;) {
        DWORD got = 0;
        // The failure is built before owner closes the file, so the error it reads is still that
        // of ReadFile.
        if (::ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) == 0) return failure();
        if (got == 0) break;
        // Checked before the append, so bytes never grows past the limit. With a limit of 100000,
        // reads of 65536 and 34464 bytes are accepted, and one byte more is too large.
        if (bytes.size() + got > max_bytes) return ReadFailure{.too_large = true};
        bytes.append(chunk.data(), got);
    }
    return bytes;
}

// Writes a new file beside the target and then renames it over the target, so a failed write
// leaves the old contents in place. Being in the same directory keeps the rename on one volume.
bool replace_file(const std::filesystem::path& target, std::string_view contents) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring name = target.wstring() + L"." + std::to_wstring(random()) + L".tmp";
        // CREATE_NEW fails on any existing entry, a link included.
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // A taken name leads to another random one, up to 16 times; any other error, such as a
        // missing directory, would come back on each attempt, so it ends the function.
        if (file == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        bool done = write_bytes(file, contents);
        // CloseHandle stands first so that it runs even after a failed write. The file was opened
        // with no sharing, so it must be closed before it can be moved or deleted.
        done = ::CloseHandle(file) != 0 && done;
        done = done && ::MoveFileExW(name.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        if (!done) ::DeleteFileW(name.c_str());
        return done;
    }
    return false;
}

}  // namespace argot::os
