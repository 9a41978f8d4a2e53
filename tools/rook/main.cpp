// rook's front: parse the command line and show the record it yields, or
// the help, the version, or the error. Runs none of the commands.
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/parse.hpp"
#include "cli/render.hpp"

namespace {

constexpr int usage_error_status = 2;

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv, argv + argc);
    auto result = rook::cli::parse_cli(std::span<const std::string_view>(args));
    if (!result) {
        const auto& error = result.error();
        if (error.is_display_request()) {
            write(stdout, error.display());
            return 0;
        }
        write(stderr, error.display());
        return usage_error_status;
    }
    const auto& command = result.value().command;
    write(stdout, command ? rook::cli::debug(*command) + "\n" : std::string("None\n"));
    return 0;
}
