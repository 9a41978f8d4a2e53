// rook's front: parse the command line and show the record it yields, or
// the help, the version, or the error. Runs none of the commands.
#include <string>

#include "argot/run/run.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"
#include "os/native.hpp"

int main(int argc, char** argv) {
    constexpr argot::Front front{"rook", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<rook::cli::Cli>(argc, argv);
        if (!parsed) return parsed.status();
        const auto& command = parsed->command;
        return front.print(command ? rook::cli::debug(*command) + "\n" : std::string("None\n"));
    });
}
