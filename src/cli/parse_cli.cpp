/*
 * Hands an argument vector to the record layer's parser; each other overload first turns its words
 * into a span of string_view, so parsing happens in one place.
 */
#include "cli/parse_cli.hpp"

#include "argot/records/tree.hpp"
#include "cli/grammar.hpp"

namespace rook::cli {

argot::Command build_command_tree() {
    return argot::records::CommandOf<Cli>::command;
}

Result<Cli> parse_cli(std::span<const std::string_view> args) {
    return argot::records::parse<Cli>(args);
}

Result<Cli> parse_cli(std::initializer_list<std::string_view> args) {
    return parse_cli(std::span<const std::string_view>(args.begin(), args.size()));
}

Result<Cli> parse_cli(std::span<const std::string> args) {
    // The views point into the caller's strings, so no text is copied here.
    const std::vector<std::string_view> views(args.begin(), args.end());
    return parse_cli(std::span<const std::string_view>(views));
}

}  // namespace rook::cli
