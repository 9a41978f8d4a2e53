// rook's front: parse the command line and show the record it yields, or
// the help, the version, or the error. Runs none of the commands.
#include <string>

#include "cli/parse.hpp"
#include "cli/render.hpp"
#include "platform/run.hpp"

int main(int argc, char** argv) {
    const auto parse = [](std::span<const std::string_view> words) { return rook::cli::parse_cli(words); };
    auto parsed = rook::platform::parse_command_line(argc, argv, parse);
    if (!parsed) return parsed.status();
    const auto& command = parsed->command;
    return rook::platform::print(command ? rook::cli::debug(*command) + "\n" : std::string("None\n"));
}
