// The groups' special members and comparison, instantiated for their
// variants here and nowhere else.
#include "cli/records.hpp"

#include <utility>

namespace rook::cli {

// Holds the variant's first alternative: a Start with an empty id and no period.
LiveCommands::LiveCommands() = default;
// Taken by value and then moved, so a temporary record reaches the variant without a copy.
LiveCommands::LiveCommands(Variant command) : value(std::move(command)) {}
LiveCommands::LiveCommands(const LiveCommands&) = default;
LiveCommands::LiveCommands(LiveCommands&&) noexcept = default;
LiveCommands& LiveCommands::operator=(const LiveCommands&) = default;
LiveCommands& LiveCommands::operator=(LiveCommands&&) noexcept = default;
LiveCommands::~LiveCommands() = default;
bool LiveCommands::operator==(const LiveCommands&) const = default;

// Holds an empty Setup, the first alternative. It does not mean that no command was given; only
// the empty optional in Cli says that.
Commands::Commands() = default;
Commands::Commands(Variant command) : value(std::move(command)) {}
Commands::Commands(const Commands&) = default;
Commands::Commands(Commands&&) noexcept = default;
Commands& Commands::operator=(const Commands&) = default;
Commands& Commands::operator=(Commands&&) noexcept = default;
Commands::~Commands() = default;
bool Commands::operator==(const Commands&) const = default;

}  // namespace rook::cli
