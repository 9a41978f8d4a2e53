// The frame itself: message texts, the run function, the registry and the
// harness's verdict, apart from the grammar the cases exercise.
#include "cli_parse/frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/parse_cli.hpp"
#include "cli_parse/harness.hpp"
#include "cli_parse/registry.hpp"
#include "process.hpp"

namespace rook::cli_parse {
namespace {

using cli::Commands;
using cli::LiveCommands;

// A passed outcome has no message, so it gets the text "<passed>". A row whose check should have
// stopped but returned then fails its comparison with that word instead of reading an empty
// optional.
std::string message_of(const Outcome& outcome) {
    return outcome.failure ? outcome.failure->message : "<passed>";
}

// Each row runs one body through run_body and compares the message that comes back. The texts are
// compared whole, down to the two spaces before "left:" and the single one before "right:", so a
// change to the wording or the debug form of a value has to be made here too.
TEST(Frame, EachFailedCheckStopsWithItsMessage) {
    // The parser's own error text is taken from a parse of the same words, so the first row fixes
    // just the unwrap prefix and does not break when the parser words its rejection differently.
    const std::string parse_error = cli::parse_cli({"rook", "foobar"}).error().debug();
    // The bodies below capture these two by reference, so they have to outlive the loop that runs
    // the rows.
    const Commands ring{Commands::Ring{"t", std::nullopt}};
    const Commands revive{Commands::Live{LiveCommands{LiveCommands::Revive{"myid", 300}}}};
    struct Row {
        const char* what;
        std::function<void()> body;
        std::string message;
    };
    const Row rows[] = {
        {"parse error",
         [] {
             (void)unwrap(cli::parse_cli({"rook", "foobar"}));
         },
         "called `Result::unwrap()` on an `Err` value: " + parse_error},
        {"absent command", [] { (void)unwrap(std::optional<Commands>{}); },
         "called `Option::unwrap()` on a `None` value"},
        {"variant mismatch", [&] { (void)expect<Commands::Send>(ring, "expected Send, got "); },
         "expected Send, got Ring { target: \"t\", from: None }"},
        {"live variant mismatch", [&] { (void)expect<LiveCommands::Start>(revive, "expected Live Start, got "); },
         "expected Live Start, got Live { command: Revive { id: \"myid\", period: Some(300) } }"},
        {"live mismatch at the top level",
         [] { (void)expect<LiveCommands::Start>(Commands{Commands::Whoami{}}, "expected Live Start, got "); },
         "expected Live Start, got Whoami"},
        {"pattern reported as mismatch", [&] { expect_that(revive, false, "expected Live List, got "); },
         "expected Live List, got Live { command: Revive { id: \"myid\", period: Some(300) } }"},
        {"text", [] { check_eq(std::string("listn"), "listen"); },
         "assertion `left == right` failed\n  left: \"listn\"\n right: \"listen\""},
        {"optional text", [] { check_eq(cli::OptText("a\"b"), None); },
         "assertion `left == right` failed\n  left: Some(\"a\\\"b\")\n right: None"},
        {"optional number", [] { check_eq(cli::OptU64{}, Some(600)); },
         "assertion `left == right` failed\n  left: None\n right: Some(600)"},
        {"number", [] { check_eq(std::uint64_t{0}, 500); }, "assertion `left == right` failed\n  left: 0\n right: 500"},
        {"list",
         [] {
             check_eq(cli::TextList{"extra work", "done"}, {"extra", "work", "done"});
         },
         "assertion `left == right` failed\n  left: [\"extra work\", \"done\"]\n right: [\"extra\", \"work\", "
         "\"done\"]"},
        {"flag must be true", [] { check_true(false, "all"); }, "assertion failed: all"},
        {"flag must be false", [] { check_false(true, "all"); }, "assertion failed: !all"},
        {"pattern", [] { check_matches(false, "matches!(x, Commands::GsdSetup)"); },
         "assertion failed: matches!(x, Commands::GsdSetup)"},
        {"own message", [] { stop("unknown subcommand 'foobar' should fail to parse"); },
         "unknown subcommand 'foobar' should fail to parse"},
        {"programming error",
         [] {
             const argot::Command tree = cli::build_command_tree();  // a match points at its tree
             // No parse has filled this match, and the command has no argument called "nosuch".
             // Asking for it is an error in the program, and run_body must turn that into a
             // message as it does a failed check.
             argot::Match match(tree);
             (void)match.take_one<std::string>("nosuch");
         },
         "argot: programming error: no argument has the id \"nosuch\" of command \"rook\""},
        {"first failure only",
         [] {
             // This check stops the body, so the one after it is not reached. The message names
             // "setup" alone, which shows that a stop leaves the body and does not merely record a
             // failure.
             check_false(true, "setup");
             check_false(true, "live");
         },
         "assertion failed: !setup"},
    };
    // EXPECT keeps the loop going after a mismatch, and `what` tells which row it was.
    for (const Row& row : rows) EXPECT_EQ(message_of(run_body(row.body)), row.message) << row.what;
}

TEST(Frame, PassingChecksLetTheBodyReturn) {
    // The counterpart of the table above: each check is given values that agree, and an outcome
    // without a failure means that all five returned.
    const Outcome outcome = run_body([] {
        check_eq(std::string("listen"), "listen");
        check_eq(cli::OptText("x"), Some("x"));
        check_eq(cli::OptU64{}, None);
        check_true(true, "all");
        check_false(false, "all");
    });
    EXPECT_TRUE(outcome.passed()) << message_of(outcome);
}

TEST(Frame, StopCarriesThePositionOfTheFailingCheck) {
    const Outcome outcome = run_body([] { check_true(false, "all"); });
    // This line has to stay directly beneath the run_body call, because the check's expected line
    // is counted back from here. Splitting the call over several lines would break the comparison
    // below.
    const auto line = __LINE__ - 1;
    ASSERT_TRUE(outcome.failure && outcome.failure->where);
    // The names are compared as text, since the two pointers need not be the same even when the
    // file is.
    EXPECT_STREQ(outcome.failure->where->file_name(), __FILE__);
    EXPECT_EQ(outcome.failure->where->line(), line);
    // Only a non-zero column is asked for, because compilers differ in where within a call they
    // place it.
    EXPECT_GT(outcome.failure->where->column(), 0u);
}

// A body may return nothing or a number. No value and 0 both pass, while 3 becomes a failure whose
// message quotes the number.
TEST(Frame, TerminationStatusDecidesAReturningBody) {
    EXPECT_TRUE(run_body([] {}).passed());
    EXPECT_TRUE(run_body([] { return 0; }).passed());
    const Outcome outcome = run_body([] { return 3; });
    EXPECT_EQ(message_of(outcome),
              "the test returned a termination value with a non-zero status code (3) which indicates a failure");
    // No check raised this failure, so it carries no position. CaseTest places such a failure at
    // the case's declaration.
    EXPECT_FALSE(outcome.failure->where);
}

// Crosses the stop modes with a body that returned and one that stopped. `complaint` is what judge
// should report, and an empty one means the case did what was expected of it.
TEST(Frame, JudgeHonoursTheExpectedStop) {
    const Outcome passed{};
    const Outcome stopped{Failure{"assertion failed: all", std::nullopt}};
    struct Row {
        ExpectedStop expected;
        // A reference, so the two outcomes above must outlive the rows. judge takes its outcome by
        // value and may move from it, which is why one outcome can serve several rows.
        const Outcome& outcome;
        std::optional<std::string> complaint;
    };
    const Row rows[] = {
        {{}, passed, std::nullopt},
        {{}, stopped, "assertion failed: all"},
        {{StopMode::must_stop}, passed, "the case returned, but it was expected to stop"},
        {{StopMode::must_stop}, stopped, std::nullopt},
        {{StopMode::must_stop_containing, "failed: all"}, stopped, std::nullopt},
        {{StopMode::must_stop_containing, "!all"},
         stopped,
         "the case stopped, but its message does not contain \"!all\":\nassertion failed: all"},
    };
    for (const Row& row : rows) {
        // Any entry would do, since judge reads nothing of it but the expected stop. It is copied
        // so that the registry itself stays unchanged for the other tests.
        Case entry = registry().front();
        entry.expected_stop = row.expected;
        const std::optional<Failure> complaint = judge(entry, row.outcome);
        // Both sides are optional texts, so "no complaint" equals only "no complaint", and a
        // complaint must match word for word.
        EXPECT_EQ(complaint ? std::optional(complaint->message) : std::nullopt, row.complaint);
    }
}

// Lines count from 1, as compilers count them: number 3 reads three lines and returns the last. A
// file that cannot be opened gives an empty text, which then fails the caller's search for what
// should stand there.
std::string line_of(const std::string& file, std::uint32_t number) {
    std::ifstream in(file);
    std::string line;
    for (std::uint32_t i = 0; i < number && std::getline(in, line); ++i) {
    }
    return line;
}

TEST(Registry, HoldsFortyThreeCasesSortedByName) {
    const std::span<const Case> cases = registry();
    // This has to be an ASSERT, because the lines below index into the span and call back() on it.
    ASSERT_EQ(cases.size(), 43u);
    EXPECT_EQ(cases[0].name, "parse_ask_alias");
    EXPECT_EQ(cases[1].name, "parse_cleanup_session");
    EXPECT_EQ(cases.back().name, "reject_unknown_subcommand");
    // Looks for the first neighbours that are not in strictly ascending order. With >= two equal
    // names count as a fault as well, so finding nothing proves the names both sorted and unique.
    EXPECT_EQ(
        std::adjacent_find(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.name >= b.name; }),
        cases.end());
}

TEST(Registry, EntriesPointAtTheirDeclaration) {
    for (const Case& entry : registry()) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_EQ(entry.expected_stop.mode, StopMode::must_not_stop);
        EXPECT_FALSE(entry.ignored || entry.ignore_reason || entry.compile_only || entry.not_run);
        EXPECT_EQ(entry.kind, CaseKind::integration);
        EXPECT_NE(entry.run, nullptr);
        // The recorded range covers the case's name and nothing else: it stays on one line, and
        // its end column lies one past the last character, so the difference is the name's length.
        EXPECT_EQ(entry.end_line, entry.start_line);
        EXPECT_EQ(entry.end_column - entry.start_column, entry.name.size());
        // Reads the source file the entry names, so the test needs the sources at the path they
        // were compiled from.
        const std::string line = line_of(std::string(entry.source_file), entry.start_line);
        EXPECT_EQ(line.find("ROOK_CASE("), 0u) << line;
        if (!columns_in_macros_are_the_callers) continue;
        // Columns count from 1 and string positions from 0, hence the - 1. The length is asserted
        // first because substr throws when it starts past the end.
        ASSERT_GE(line.size(), entry.start_column - 1 + entry.name.size());
        // One character more than the name is taken, so that a longer name with the same beginning
        // does not match. On a line "ROOK_CASE(parse_ask_alias)" the name starts at column 11, and
        // substr(10, 16) gives "parse_ask_alias)".
        EXPECT_EQ(line.substr(entry.start_column - 1, entry.name.size() + 1), std::string(entry.name) + ")");
    }
}

struct Position {
    std::string file;
    std::uint32_t line = 0;
    std::size_t column = 0;
};

// "path/file.cpp:12:5: " at the start of the line on which `message` begins.
std::optional<Position> position_before(const std::string& output, std::string_view message) {
    const std::size_t at = output.find(message);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t line_start = at == 0 ? 0 : output.rfind('\n', at - 1);
    std::string_view prefix(output.data(), at);
    prefix.remove_prefix(line_start == std::string::npos ? 0 : line_start + 1);
    // Without ": " directly before the message there is no position on this line, and the caller's
    // ASSERT shows the whole output.
    if (!prefix.ends_with(": ")) return std::nullopt;
    prefix.remove_suffix(2);
    // The colons are sought from the right, so a colon within the path, as after a Windows drive
    // letter, stays part of the file name. In "path/file.cpp:12:5" they are found at 16 and then
    // at 13, which leaves "12", "5" and the path.
    const std::size_t column_colon = prefix.rfind(':');
    // A colon at 0 is refused because the next search starts at column_colon - 1, which would wrap
    // around.
    if (column_colon == std::string_view::npos || column_colon == 0) return std::nullopt;
    const std::size_t line_colon = prefix.rfind(':', column_colon - 1);
    if (line_colon == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<std::size_t> {
        // stoul alone would accept leading blanks, a sign or trailing letters, and would throw on
        // a text without digits. Only a pure run of digits gets through to it.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        return std::stoul(std::string(digits));
    };
    const auto line = number(prefix.substr(line_colon + 1, column_colon - line_colon - 1));
    const auto column = number(prefix.substr(column_colon + 1));
    if (!line || !column) return std::nullopt;
    return Position{std::string(prefix.substr(0, line_colon)), static_cast<std::uint32_t>(*line), *column};
}

// Runs the sample suite as a process of its own, since its failing cases must not count as
// failures here. Standard error is folded into the output, so one text holds everything the run
// said.
test::ProcessRun run_sample(const std::string& options) {
    return test::run_command(std::string(CLI_PARSE_SAMPLE) + " " + options + " 2>&1");
}

TEST(Harness, AStoppingCaseFailsAloneAndTheRunEndsWith101) {
    const test::ProcessRun run = run_sample("");
    EXPECT_EQ(run.status, some_failed_status) << run.output;
    EXPECT_NE(run.output.find("[       OK ] cli_parse.first_passes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[       OK ] cli_parse.second_passes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[  FAILED  ] cli_parse.mode_is_listen"), std::string::npos) << run.output;
    // The whole position of the failing check, then at once the message.
    const auto position =
        position_before(run.output, "assertion `left == right` failed\n  left: \"listn\"\n right: \"listen\"\n");
    ASSERT_TRUE(position) << run.output;
    EXPECT_TRUE(position->file.ends_with("sample_cases.cpp")) << position->file;
    const std::string line = line_of(position->file, position->line);
    // Compilers place a call's column at its name or at its parenthesis.
    EXPECT_NE(line.find("check_eq"), std::string::npos) << line;
    EXPECT_GE(position->column, 1u + line.find("check_eq")) << line;
}

TEST(Harness, AProgrammingErrorFailsItsCaseAtItsDeclarationAndTheRestRun) {
    // The sample's mode_is_listen fails in this run as well, so the status alone proves little.
    // The lines searched for below tie the failure to this case.
    const test::ProcessRun run = run_sample("");
    EXPECT_EQ(run.status, some_failed_status) << run.output;
    EXPECT_NE(run.output.find("[  FAILED  ] cli_parse.reboot_read_as_stop"), std::string::npos) << run.output;
    // Cases run in name order: this one comes after it.
    EXPECT_NE(run.output.find("[       OK ] cli_parse.second_passes"), std::string::npos) << run.output;
    const auto position = position_before(
        run.output,
        "argot: programming error: read by the position of another command's argument \"id\" of command "
        "\"reboot\"\n");
    ASSERT_TRUE(position) << run.output;
    EXPECT_TRUE(position->file.ends_with("sample_cases.cpp")) << position->file;
    const std::string line = line_of(position->file, position->line);
    // The error was thrown from inside the library, not by a check, so the position must be that
    // of the ROOK_CASE line.
    EXPECT_EQ(line.find("ROOK_CASE(reboot_read_as_stop)"), 0u) << line;
    if (columns_in_macros_are_the_callers) {
        EXPECT_EQ(position->column, 1u + line.find("reboot_read_as_stop")) << line;
    }
}

TEST(Harness, KeepsItsOwnOptions) {
    // The pattern picks first_passes and second_passes and leaves out both failing cases, so the
    // status is that of a clean run.
    const test::ProcessRun selected = run_sample("--gtest_filter=*passes");
    EXPECT_EQ(selected.status, all_passed_status) << selected.output;
    EXPECT_NE(selected.output.find("[  PASSED  ] 2 tests."), std::string::npos) << selected.output;

    const test::ProcessRun listed = run_sample("--gtest_list_tests");
    EXPECT_EQ(listed.status, all_passed_status);
    // Compared whole, this shows that listing runs no case and prints nothing else, and that the
    // names come sorted although the sample declares second_passes first.
    EXPECT_EQ(listed.output, "cli_parse.\n  first_passes\n  mode_is_listen\n  reboot_read_as_stop\n  second_passes\n");
}

}  // namespace
}  // namespace rook::cli_parse
