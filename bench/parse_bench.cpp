// What a parse costs. Targets (checked by reading the figures, never by a
// timed test, and against the previous build in the same run: the machines
// are shared):
// - parse_every_case_vector: a parse_cli of a case vector takes 300 ns or
//   less on the mean (Release build);
// - a parse allocates only what its record owns: setup, poll_session_id and
//   hook_check, whose records hold only short texts and numbers, make 0
//   allocations ("allocs", per parse); each case vector's own figure is
//   case/<words>, and allocs_per_parse the mean over all of them;
// - unknown_subcommand (a name that is none, with a suggestion) takes 1 us or
//   less;
// - help_shown: a help request parsed and laid out once, as the run helper
//   shows it;
// - building the command tree is a small part of that: the declarations are
//   static and the tree only refers to them.
// The whole-process target (`rook hook-check` within 10% of an empty C++
// program) is measured by bench/startup.sh.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "case_vectors.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

// Counts every allocation made through the global operator new: only this
// binary replaces it, to turn "allocates in proportion" into a number. Kept
// out of line so that g++ does not pair a caller's new with the free() in
// here and warn about a mismatch.
namespace {
std::atomic<std::uint64_t> allocation_count{0};
std::atomic<std::uint64_t> allocated_bytes{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    allocated_bytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}

namespace {

using Words = std::vector<std::string_view>;

// Reports allocations and bytes per iteration of the loop it brackets.
class AllocationMeter {
   public:
    AllocationMeter() : count_(allocation_count.load()), bytes_(allocated_bytes.load()) {}
    void report(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocation_count.load() - count_),
                                                      benchmark::Counter::kAvgIterations);
        state.counters["bytes"] = benchmark::Counter(static_cast<double>(allocated_bytes.load() - bytes_),
                                                     benchmark::Counter::kAvgIterations);
    }

   private:
    std::uint64_t count_;
    std::uint64_t bytes_;
};

void parse(benchmark::State& state, const Words& words) {
    const std::span<const std::string_view> args(words);
    const AllocationMeter meter;
    for (auto _ : state) {
        auto result = rook::cli::parse_cli(args);
        benchmark::DoNotOptimize(result);
    }
    meter.report(state);
}

const Words setup_line{"rook", "setup", "testid"};
const Words poll_line{"rook", "poll", "myid", "--session-id", "abc-123-uuid"};
const Words amend_line{"rook", "live", "amend-signoff", "brindle", "extra", "work", "done"};
const Words unknown_line{"rook", "foobar"};
const Words help_line{"rook", "--help"};
const Words hook_check_line{"rook", "hook-check"};

BENCHMARK_CAPTURE(parse, setup, setup_line);
BENCHMARK_CAPTURE(parse, poll_session_id, poll_line);
BENCHMARK_CAPTURE(parse, live_amend_signoff, amend_line);
BENCHMARK_CAPTURE(parse, unknown_subcommand, unknown_line);
BENCHMARK_CAPTURE(parse, help, help_line);
BENCHMARK_CAPTURE(parse, hook_check, hook_check_line);

// Shown as a person sees it: the page is laid out once, at the default width.
void help_shown(benchmark::State& state) {
    const std::span<const std::string_view> args(help_line);
    const AllocationMeter meter;
    for (auto _ : state) {
        auto result = rook::cli::parse_cli(args);
        std::string text = result.error().display();
        benchmark::DoNotOptimize(text);
    }
    meter.report(state);
}
BENCHMARK(help_shown);

// All 43 case vectors of the parse-case suite, one after the other: the
// per-vector time is the mean over all of them.
const std::vector<Words>& case_lines = rook::support::case_vectors;

void parse_every_case_vector(benchmark::State& state) {
    std::uint64_t parses = 0;
    const std::uint64_t count_before = allocation_count.load();
    for (auto _ : state) {
        for (const Words& words : case_lines) {
            auto result = rook::cli::parse_cli(std::span<const std::string_view>(words));
            benchmark::DoNotOptimize(result);
        }
        parses += case_lines.size();
    }
    // Per parse, not per pass over the 43 lines.
    state.counters["time_per_parse"] =
        benchmark::Counter(static_cast<double>(parses), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_parse"] =
        static_cast<double>(allocation_count.load() - count_before) / static_cast<double>(parses);
}
BENCHMARK(parse_every_case_vector);

void build_command_tree(benchmark::State& state) {
    const AllocationMeter meter;
    for (auto _ : state) {
        auto tree = rook::cli::build_command_tree();
        benchmark::DoNotOptimize(tree);
    }
    meter.report(state);
}
BENCHMARK(build_command_tree);

void render(benchmark::State& state, const Words& words) {
    const auto parsed = rook::cli::parse_cli(std::span<const std::string_view>(words));
    if (!parsed.ok() || !parsed.value().command) {
        state.SkipWithError("the line does not parse to a command");
        return;
    }
    const rook::cli::Commands& command = *parsed.value().command;
    const AllocationMeter meter;
    for (auto _ : state) {
        auto text = rook::cli::debug(command);
        benchmark::DoNotOptimize(text);
    }
    meter.report(state);
}
BENCHMARK_CAPTURE(render, poll_session_id, poll_line);
BENCHMARK_CAPTURE(render, live_amend_signoff, amend_line);

std::string case_name(const Words& words) {
    std::string name = "case";
    for (std::size_t i = 1; i < words.size(); ++i) name += (i == 1 ? "/" : " ") + std::string(words[i]);
    return name;
}

}  // namespace

// Each case vector on its own too, for its time and allocations.
int main(int argc, char** argv) {
    for (const Words& words : case_lines) {
        benchmark::RegisterBenchmark(case_name(words).c_str(),
                                     [&words](benchmark::State& state) { parse(state, words); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
