/*
 * Writes a record as words, parses them and compares the result with the original, so writer and
 * parser check each other. Equality alone decides; unrepresentable() and the describe() overloads
 * only build the message after a mismatch.
 */
#include "round_trip.hpp"

#include <vector>

#include "argot/text/text.hpp"
#include "cli/command_line.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

namespace rook::cli {
namespace {

std::string describe(const Cli& cli) {
    return cli.command ? debug(*cli.command) : std::string("None");
}

std::string describe(const std::vector<std::string>& words) {
    std::string out = "[";
    for (const auto& word : words) {
        if (out.size() > 1) out += ", ";
        argot::append_quoted_debug(out, word);
    }
    return out + "]";
}

}  // namespace

std::optional<std::string> round_trip_problem(const Cli& cli) {
    const std::vector<std::string> words = to_args(cli);
    const Result<Cli> parsed = parse_cli(std::span<const std::string>(words));
    // A parse that succeeds but yields a different record is a problem too, and falls through to
    // the last return.
    if (parsed && parsed.value() == cli) return std::nullopt;
    std::string problem;
    if (auto reason = unrepresentable(cli)) problem = *reason + "; ";
    problem += describe(cli) + " was written as " + describe(words);
    if (!parsed) return problem + ", which fails to parse: " + parsed.error().debug();
    return problem + ", which parses to " + describe(parsed.value());
}

}  // namespace rook::cli
