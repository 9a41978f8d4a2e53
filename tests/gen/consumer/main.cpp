// Parses one command line with the installed library and prints the record.
#include <cstdio>

#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

int main() {
    const auto result = rook::cli::parse_cli({"rook", "setup", "testid"});
    if (!result || !result.value().command) {
        std::puts("parse failed");
        return 1;
    }
    std::puts(rook::cli::debug(*result.value().command).c_str());
    return 0;
}
