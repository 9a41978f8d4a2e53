// The front's decisions as tables: stream and status per outcome, colour by
// the conventions people set, the width help is laid out to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/parse_cli.hpp"
#include "platform/run.hpp"

namespace {

using rook::platform::ColourVariables;
using rook::platform::Stream;

TEST(Front, EachOutcomeHasItsStreamAndStatus) {
    struct Row {
        std::vector<std::string_view> words;
        Stream stream;
        int status;
    };
    const Row rows[] = {
        {{"rook", "--help"}, Stream::Out, 0},       {{"rook", "-h"}, Stream::Out, 0},
        {{"rook", "help", "live"}, Stream::Out, 0}, {{"rook", "-V"}, Stream::Out, 0},
        {{"rook", "--version"}, Stream::Out, 0},    {{"rook"}, Stream::Err, 2},
        {{"rook", "live"}, Stream::Err, 2},         {{"rook", "sen", "x"}, Stream::Err, 2},
        {{"rook", "poll"}, Stream::Err, 2},
    };
    for (const Row& row : rows) {
        const auto result = rook::cli::parse_cli(std::span<const std::string_view>(row.words));
        ASSERT_FALSE(result.ok());
        const rook::platform::Reply reply = rook::platform::reply_to(result.error());
        EXPECT_EQ(reply.stream, row.stream) << row.words.size();
        EXPECT_EQ(reply.status, row.status) << result.error().debug();
    }
    EXPECT_EQ(rook::platform::parsed_reply.stream, Stream::Out);
    EXPECT_EQ(rook::platform::parsed_reply.status, 0);
}

TEST(Front, ColourByTerminalAndConventions) {
    struct Row {
        bool terminal;
        ColourVariables variables;
        bool colour;
    };
    const Row rows[] = {
        {true, {}, true},
        {false, {}, false},
        {true, {.no_color = "1"}, false},
        {true, {.no_color = ""}, true},  // set but empty: no opinion
        {true, {.clicolor = "0"}, false},
        {true, {.clicolor = "1"}, true},
        {true, {.term = "dumb"}, false},
        {true, {.term = "xterm-256color"}, true},
        {false, {.clicolor_force = "1"}, true},
        {false, {.clicolor_force = ""}, true},  // set, and not "0"
        {false, {.clicolor_force = "0"}, false},
        {false, {.no_color = "1", .clicolor_force = "1"}, false},
        {false, {.clicolor = "0", .clicolor_force = "1"}, false},
        {false, {.clicolor_force = "1", .term = "dumb"}, false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(rook::platform::colour_wanted(rows[i].terminal, rows[i].variables), rows[i].colour) << "row " << i;
    }
}

TEST(Front, HelpWidthFromTerminalThenColumnsNeverOverAHundred) {
    struct Row {
        std::optional<std::size_t> terminal;
        std::optional<std::string_view> columns;
        std::size_t width;
    };
    const Row rows[] = {
        {60, "80", 60},
        {std::nullopt, "80", 80},
        {std::nullopt, std::nullopt, 100},
        {200, std::nullopt, 100},
        {std::nullopt, "150", 100},
        {std::nullopt, "abc", 100},
        {std::nullopt, "80x", 100},
        {std::nullopt, "0", 100},
        {std::nullopt, "-5", 100},
        {std::nullopt, "", 100},
        {0, "70", 70},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(rook::platform::help_width(rows[i].terminal, rows[i].columns), rows[i].width) << "row " << i;
    }
}

TEST(Front, RunningOutOfMemoryIsReportedNotAnAbort) {
    std::string reported;
    const int status = rook::platform::guarded([]() -> int { throw std::bad_alloc(); },
                                               [&](std::string_view problem) { reported = problem; });
    EXPECT_EQ(status, rook::platform::failure_status);
    EXPECT_EQ(reported, "out of memory");
    EXPECT_EQ(rook::platform::guarded([] { return 7; }, [](std::string_view) {}), 7);
}

#ifndef _WIN32
// Few words are viewed within the object, more spill to the heap: every word,
// in order, either side of the boundary. (Windows reads the process's own
// command line instead of argv.)
TEST(Front, ArgumentsGiveEveryWordInOrder) {
    for (const std::size_t count : {0u, 1u, 8u, 9u, 20u}) {
        std::vector<std::string> words;
        for (std::size_t i = 0; i < count; ++i) words.push_back("word " + std::to_string(i));
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const rook::platform::Arguments arguments(static_cast<int>(count), argv.data());
        const std::span<const std::string_view> seen = arguments.words();
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end()), words) << count << " words";
    }
}
#endif

// A bug is no outcome of the command line: its message, said by the program,
// then an abort, whatever the runtime's terminate handler would show.
TEST(FrontDeathTest, AProgrammingErrorIsReportedThenAborts) {
    constexpr rook::platform::Front front{"tool"};
    EXPECT_DEATH(static_cast<void>(front.guard([]() -> int {
                     throw argot::ProgrammingError("argot: programming error: no argument has the id \"x\"");
                 })),
                 "tool: argot: programming error: no argument has the id \"x\"");
}

}  // namespace
