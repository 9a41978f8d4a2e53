// From the engine's match to rook's records, by the engine's walk over each
// record's description; and the one call from the words to the record.
#include "argot/records/extract.hpp"
#include "argot/records/parse.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"

template argot::Result<rook::cli::Cli> argot::records::parse<rook::cli::Cli>(std::span<const std::string_view> words,
                                                                             const argot::Environment& environment);
template const argot::Command& argot::records::tree_of<rook::cli::Cli>();
template std::optional<std::string> argot::records::ready_made_output<rook::cli::Cli>(const rook::cli::Cli&);

namespace rook::cli {

bool is_top_level_name(std::string_view name) {
    return argot::records::is_command_name<Commands>(name);
}

// The root's group is optional: a name that is none of the 29 leaves the
// record without a command.
Result<Cli> extract_cli(argot::Match& root) {
    return argot::records::extract_record<Cli>(root);
}

Result<Commands> extract_commands(argot::Match& root) {
    return argot::records::extract_group<Commands>(root);
}

Result<LiveCommands> extract_live_commands(argot::Match& live) {
    return argot::records::extract_group<LiveCommands>(live);
}

}  // namespace rook::cli
