// rook's records back to command lines, by the engine's walk over their
// descriptions, instantiated here and nowhere else.
#include "cli/command_line.hpp"

#include "argot/records/to_args.hpp"
#include "cli/grammar.hpp"

namespace rook::cli {

std::vector<std::string> to_args(const Cli& cli) {
    return argot::records::to_args(cli).argv;
}

std::vector<std::string> to_args(const Commands& command) {
    return to_args(Cli{command});
}

std::vector<std::string> to_args(const LiveCommands& command) {
    return to_args(Commands{Commands::Live{command}});
}

std::optional<std::string> unrepresentable(const Cli& cli) {
    return argot::records::to_args(cli).problem;
}

}  // namespace rook::cli
