// Parses each of the 43 case vectors into rook's record, PASSES times over
// (the first argument, 1 by default), or only the vector at INDEX (the
// second, from 0). Run under callgrind at two pass counts, the difference of
// the totals divided by the extra parses is what one parse costs in
// instructions, free of start-up and of the vectors' own set-up
// (bench/instructions.sh).
#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>
#include <system_error>

#include "case_vectors.hpp"
#include "cli/parse_cli.hpp"

namespace {

bool read_number(const char* text, std::size_t& number) {
    const std::string_view word(text);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && end == word.data() + word.size();
}

}  // namespace

int main(int argc, char** argv) {
    const auto& vectors = rook::support::case_vectors;
    std::size_t passes = 1;
    std::size_t first = 0;
    std::size_t last = vectors.size();
    if ((argc > 1 && !read_number(argv[1], passes)) ||
        (argc > 2 && (!read_number(argv[2], first) || first >= vectors.size()))) {
        std::fputs("usage: rook_parse_passes [PASSES [INDEX]]\n", stderr);
        return 2;
    }
    if (argc > 2) last = first + 1;
    // Counted, so that no parse can be left out by the optimiser.
    std::size_t parses = 0;
    std::size_t records = 0;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = first; i < last; ++i) {
            const auto result = rook::cli::parse_cli(std::span<const std::string_view>(vectors[i]));
            ++parses;
            records += result.ok() ? 1 : 0;
        }
    }
    std::printf("%zu parses, %zu records\n", parses, records);
    return 0;
}
