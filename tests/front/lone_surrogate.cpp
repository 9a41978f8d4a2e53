// Windows only: a command line may hold a lone surrogate, which no Unix shell
// can pass on. rook must read it as bytes that are not UTF-8 and reject the
// word as it rejects stray bytes on Unix, while a surrogate pair is one
// character. Usage: lone_surrogate ROOK_EXE
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "argot/text/utf16.hpp"

namespace {

struct Run {
    DWORD status = 0;
    std::string output;  // stdout and stderr together
};

// Runs the command to its end and gathers what it printed. False means the pipe or the process
// could not be created, and then result is left as it came.
bool run(const std::wstring& command_line, Run& result) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    // CreatePipe makes both ends inheritable here, so the read end is taken out of inheritance
    // again and the child gets only the write end.
    if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
    ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to its command line buffer, so it gets a copy of its own.
    std::wstring writable = command_line;
    const bool started =
        ::CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(write_end);
    // The parent has closed its write end by now, otherwise ReadFile would never report the end of
    // the pipe. Reading comes before waiting because a child that fills the pipe blocks until
    // someone reads.
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) result.output.append(buffer, got);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &result.status);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    ::CloseHandle(read_end);
    return started;
}

// wchar_t holds one UTF-16 unit on Windows, so the units are copied one to one.
std::wstring wide(std::string_view utf8) {
    const std::u16string units = argot::utf16_from_utf8(utf8);
    return std::wstring(units.begin(), units.end());
}

bool expect(const char* what, const std::wstring& command_line, DWORD status, std::string_view output) {
    Run result;
    if (!run(command_line, result)) {
        std::printf("FAIL %s: could not start rook (error %lu)\n", what, ::GetLastError());
        return false;
    }
    if (result.status != status || result.output.find(output) == std::string::npos) {
        std::printf("FAIL %s: exit status %lu, expected %lu; output:\n%s\nexpected to contain:\n%.*s\n", what,
                    result.status, status, result.output.c_str(), static_cast<int>(output.size()), output.data());
        return false;
    }
    std::printf("ok   %s\n", what);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: lone_surrogate ROOK_EXE\n", stderr);
        return 2;
    }
    // The quotes keep a path with spaces one word.
    const std::wstring rook = L"\"" + wide(argv[1]) + L"\"";
    bool ok = expect("a lone high surrogate", rook + L" setup id\xD800", 2,
                     "invalid UTF-8 was detected in the value for '<ID>'");
    // &= does not short-circuit, so the later cases run even after a failure.
    ok &= expect("a lone low surrogate", rook + L" setup \xDC00x", 2, "invalid UTF-8");
    // D83D and DC26 join to U+1F426, which is F0 9F 90 A6 in UTF-8.
    ok &= expect("a surrogate pair is one character", rook + L" setup \xD83D\xDC26", 0,
                 "Setup { id: \"\xF0\x9F\x90\xA6\", mode: \"listen\" }\n");
    return ok ? 0 : 1;
}
