// parse_cli must give every thread the outcome it gives a lone caller. Many
// threads parsing different lines at the same moment is what exposes shared
// state (a cached tree, a static buffer, a lazily built table); under
// ThreadSanitizer the same run also reports any data race outright.
#include <gtest/gtest.h>

#include <cstddef>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "case_vectors.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

namespace {

using rook::cli::Cli;
using rook::cli::ParseError;
using rook::cli::Result;
using Line = std::vector<std::string>;

// The command lines of the parse-case suite.
const std::vector<Line> case_lines = [] {
    std::vector<Line> lines;
    for (const auto& words : rook::support::case_vectors) lines.emplace_back(words.begin(), words.end());
    return lines;
}();

// Lines that take the other roads: help and version texts, every kind of
// rejection with its suggestion and usage, trailing lists, integer limits,
// bytes that are not UTF-8, empty words and control characters.
const std::vector<Line> edge_lines{
    {"rook"},
    {"rook", "--version"},
    {"rook", "-V"},
    {"rook", "--help"},
    {"rook", "-h"},
    {"rook", "help"},
    {"rook", "help", "live", "start"},
    {"rook", "help", "nosuch"},
    {"rook", "live"},
    {"rook", "live", "help"},
    {"rook", "live", "start", "--help"},
    {"rook", "live", "foobar"},
    {"rook", "live", "--bogus"},
    {"rook", "send", "--version"},
    {"rook", "Send", "x"},
    {"rook", "sen", "x"},
    {"rook", "ring", "target", "--deferred"},
    {"rook", "list", "--all", "--offline"},
    {"rook", "live", "list", "--offline", "--all"},
    {"rook", "poll", "myid", "--timeout", "-1"},
    {"rook", "poll", "--timeout=0", "--pulse-interval", "30", "myid"},
    {"rook", "poll", "myid", "--sesion-id", "x"},
    {"rook", "poll", "myid", "--session-id"},
    {"rook", "new-alarm", "s", "600", "done", "--message-file", "text"},
    {"rook", "new-alarm", "s", "600", "--message-file", "text", "done"},
    {"rook", "new-alarm", "s"},
    {"rook", "live", "amend-signoff", "brindle", "note", "--period", "5"},
    {"rook", "live", "signoff", "myid", "has_psyche", "-m", "done"},
    {"rook", "live", "signoff", "myid", "-mdone"},
    {"rook", "live", "fork", "a"},
    {"rook", "live", "pick-spec", "--resolve"},
    {"rook", "live", "pulse-wait", "12x"},
    {"rook", "_psyche-wrapper", "a", "18446744073709551615", "4294967295", "s"},
    {"rook", "_psyche-wrapper", "a", "1", "4294967296", "s"},
    {"rook", "_psyche-wrapper", "a", "18446744073709551616", "1", "s"},
    {"rook", "_echo-commune", "--force", "u", "s", "p", "--forward-to-self"},
    {"rook", "hook-check"},
    {"rook", "hook-check", "x"},
    {"rook", "whoami", "x"},
    {"rook", "--"},
    {"rook", "stop", "--", "--all"},
    {"rook", ""},
    {"rook", "setup", ""},
    {"rook", "setup", "\xff\xfe"},
    {"rook", "\xc3\x28"},
    {"rook", "new-alarm", "s", "6", "--message-file", "\xff"},
    {"rook", "stop", "line\nbreak\t\"quoted\"\\ \x7f \xc2\x85"},
    {"rook", std::string(5000, 'x')},
};

bool same_outcome(const Result<Cli>& a, const Result<Cli>& b) {
    if (a.ok() != b.ok()) return false;
    if (a.ok()) return a.value() == b.value() && rook::cli::debug(a.value()) == rook::cli::debug(b.value());
    const ParseError& x = a.error();
    const ParseError& y = b.error();
    return x.kind == y.kind && x.message() == y.message() && x.usage == y.usage && x.tip() == y.tip();
}

std::string describe(const Result<Cli>& outcome) {
    return outcome.ok() ? rook::cli::debug(outcome.value()) : outcome.error().debug();
}

std::string describe(const Line& line) {
    std::string out;
    for (const std::string& word : line) out += (out.empty() ? "" : " ") + rook::cli::debug(word);
    return out;
}

TEST(ConcurrentParse, EveryThreadGetsTheSerialOutcome) {
    constexpr std::size_t threads = 8;
    constexpr std::size_t rounds = 30;

    std::vector<Line> lines = case_lines;
    lines.insert(lines.end(), edge_lines.begin(), edge_lines.end());
    std::vector<Result<Cli>> serial;
    serial.reserve(lines.size());
    for (const Line& line : lines) serial.push_back(rook::cli::parse_cli(line));

    // One slot per thread: the threads share nothing but the read-only inputs.
    std::vector<std::vector<std::string>> mismatches(threads);
    std::latch start(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            for (std::size_t round = 0; round < rounds; ++round) {
                // Staggered so that the threads are mostly on different lines, and
                // each sees them in another order than the serial run did.
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    const std::size_t i = (k + t * lines.size() / threads) % lines.size();
                    const Result<Cli> outcome = rook::cli::parse_cli(lines[i]);
                    if (!same_outcome(outcome, serial[i]) && mismatches[t].size() < 5) {
                        mismatches[t].push_back(describe(lines[i]) + "\n  alone:   " + describe(serial[i]) +
                                                "\n  threaded: " + describe(outcome));
                    }
                }
            }
        });
    }
    for (std::thread& worker : workers) worker.join();

    for (std::size_t t = 0; t < threads; ++t) {
        for (const std::string& mismatch : mismatches[t]) ADD_FAILURE() << "thread " << t << ": " << mismatch;
    }
}

}  // namespace
