// Runs a command line through the system's shell and collects what it wrote
// to stdout and its exit status: for tests that watch a program from outside.
#pragma once

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace rook::test {

struct ProcessRun {
    int status = -1;  // the exit status; -1 when it did not run or did not exit
    std::string output;
};

inline ProcessRun run_command(const std::string& command) {
#ifdef _WIN32
    std::FILE* pipe = ::_popen(command.c_str(), "r");
#else
    std::FILE* pipe = ::popen(command.c_str(), "r");
#endif
    ProcessRun run;
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
#ifdef _WIN32
    run.status = ::_pclose(pipe);  // cmd.exe's exit status, which is the program's
#else
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
#endif
    return run;
}

}  // namespace rook::test
