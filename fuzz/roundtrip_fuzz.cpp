// Whatever parses must survive the round trip: the input is split into words
// at each '\n' (a readable separator, so corpus files are command lines, one
// word a line), "rook" is put first, and a line that parses must give a record
// that to_args writes back to an equal record. roundtrip.dict holds the
// grammar's words for -dict=.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse.hpp"
#include "cli/round_trip.hpp"
#include "cli/to_args.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> words{"rook"};
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        words.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    // An empty input is "rook" alone, not "rook" and an empty word.
    if (input.empty()) words.pop_back();

    const auto parsed = rook::cli::parse_cli(std::span<const std::string_view>(words));
    if (!parsed) return 0;
    if (const auto reason = rook::cli::unrepresentable(parsed.value())) {
        std::fprintf(stderr, "a parsed record is reported as impossible: %s\n", reason->c_str());
        std::abort();
    }
    if (const auto problem = rook::cli::round_trip_problem(parsed.value())) {
        std::fprintf(stderr, "round trip failed: %s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
