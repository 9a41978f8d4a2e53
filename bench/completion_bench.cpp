// What a dynamic Tab costs the program: the answer to a shell's request, from
// the words up to the cursor to the text written back, on rook's tree. Target
// (read from the figures, never checked by a timed test): a Tab at the end of
// a line of 1,000 words well under 10 ms; the answer reads the line once, so
// it grows with the words, not faster.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/request.hpp"
#include "cli/parse_cli.hpp"

namespace {

// `head`, then `count` copies of `word` (numbered where it has a %), then the partial word.
std::vector<std::string> line_of(std::vector<std::string> head, int count, const std::string& word,
                                 const std::string& partial) {
    for (int i = 0; i < count; ++i) {
        const std::size_t at = word.find('%');
        head.push_back(at == std::string::npos ? word : word.substr(0, at) + std::to_string(i) + word.substr(at + 1));
    }
    head.push_back(partial);
    return head;
}

void tab(benchmark::State& state, argot::Shell shell, std::vector<std::string> owned) {
    const argot::Command tree = rook::cli::build_command_tree();
    const std::vector<std::string_view> words(owned.begin(), owned.end());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string answer = argot::completion::answer_request(tree, shell, words);
        bytes = answer.size();
        benchmark::DoNotOptimize(answer.data());
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
    state.counters["words"] = static_cast<double>(words.size());
}

using argot::Shell;
// clang-format off
BENCHMARK_CAPTURE(tab, subcommand, Shell::Zsh, line_of({}, 0, "", "li"));
BENCHMARK_CAPTURE(tab, after_1000_positionals, Shell::Zsh, line_of({"live", "signoff"}, 1000, "w%", "-"));
BENCHMARK_CAPTURE(tab, after_1000_flags, Shell::Zsh, line_of({"list"}, 1000, "--here", "--of"));
BENCHMARK_CAPTURE(tab, after_500_options_with_values, Shell::Zsh, line_of({"poll"}, 500, "--timeout=1", "--on"));
BENCHMARK_CAPTURE(tab, in_a_list_of_1000, Shell::Zsh, line_of({"new-alarm", "s", "t"}, 1000, "w%", ""));
// bash hands the words over quoted, as typed: each is read back first.
BENCHMARK_CAPTURE(tab, bash_after_1000_quoted_words, Shell::Bash, line_of({"live", "signoff"}, 1000, "'w %'", "-"));
// clang-format on

}  // namespace

BENCHMARK_MAIN();
