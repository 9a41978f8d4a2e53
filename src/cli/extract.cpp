// From the engine's match to rook's records, by the engine's walk over each
// record's description.
#include "argot/records/extract.hpp"

#include "cli/grammar.hpp"
#include "cli/parse.hpp"

namespace rook::cli {

bool is_top_level_name(std::string_view name) {
    return argot::records::is_command_name<Commands>(name);
}

Result<Cli> extract_cli(argot::Match& root) {
    Cli cli;
    const auto name = root.subcommand_name();
    if (name && is_top_level_name(*name)) {
        Result<Commands> command = extract_commands(root);
        if (!command) return std::move(command).error();
        cli.command = std::move(command).value();
    }
    return cli;
}

Result<Commands> extract_commands(argot::Match& root) {
    return argot::records::extract_group<Commands>(root);
}

Result<LiveCommands> extract_live_commands(argot::Match& live) {
    return argot::records::extract_group<LiveCommands>(live);
}

}  // namespace rook::cli
