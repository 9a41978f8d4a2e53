// Parses each of the 43 case vectors into rook's record, PASSES times over
// (the first argument, 1 by default). Run under callgrind at two pass counts,
// the difference of the totals divided by the extra parses is what one parse
// costs in instructions, free of start-up and of the vectors' own set-up
// (bench/instructions.sh).
#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>
#include <system_error>

#include "case_vectors.hpp"
#include "cli/parse_cli.hpp"

int main(int argc, char** argv) {
    unsigned passes = 1;
    if (argc > 1) {
        const std::string_view word(argv[1]);
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), passes);
        if (error != std::errc() || end != word.data() + word.size()) {
            std::fputs("usage: rook_parse_passes [PASSES]\n", stderr);
            return 2;
        }
    }
    // Counted, so that no parse can be left out by the optimiser.
    unsigned parsed = 0;
    for (unsigned pass = 0; pass < passes; ++pass) {
        for (const auto& words : rook::support::case_vectors) {
            const auto result = rook::cli::parse_cli(std::span<const std::string_view>(words));
            parsed += result.ok() ? 1U : 0U;
        }
    }
    std::printf("%u parses, %u records\n", passes * static_cast<unsigned>(rook::support::case_vectors.size()), parsed);
    return 0;
}
