/*
 * Registers each case of a registry as a GoogleTest test, runs them and maps the result to the
 * exit status. CaseTest runs the case, has judge compare the outcome with the entry's expectation,
 * and records a failure with its column as a test property. PositionedFailures wraps the default
 * printer and reads that property back to print file, line and column. The order matters:
 * GoogleTest is initialised, then the printer is wrapped and the cases registered, and only then
 * do the tests run.
 */
#include "cli_parse/harness.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace rook::cli_parse {
namespace {

constexpr const char* suite_name = "cli_parse";
// The key through which CaseTest hands the column to the listener, because a GoogleTest result has
// room for a file and a line only.
constexpr const char* column_property = "failure_column";

class CaseTest : public testing::Test {
   public:
    explicit CaseTest(const Case& entry) : entry_(entry) {}

    void TestBody() override {
        // GTEST_SKIP returns from TestBody, so a skipped case's function is not called.
        if (entry_.ignored) GTEST_SKIP() << entry_.ignore_reason.value_or("ignored");
        if (entry_.compile_only || entry_.not_run) GTEST_SKIP() << "not to be run";
        const std::optional<Failure> failure = judge(entry_, entry_.run());
        if (!failure) return;
        // A failure that no check raised is placed at the case's declaration.
        const std::string file = failure->where ? failure->where->file_name() : std::string(entry_.source_file);
        const auto line = static_cast<int>(failure->where ? failure->where->line() : entry_.start_line);
        const auto column = static_cast<int>(failure->where ? failure->where->column() : entry_.start_column);
        // This must come before the failure is recorded: the listener is told of the failure at
        // once and looks the column up at that moment.
        RecordProperty(column_property, column);
        // ADD_FAILURE_AT would put a "Failed" line before the message; the
        // macro beneath it records the message alone.
        GTEST_MESSAGE_AT_(file.c_str(), line, failure->message.c_str(), testing::TestPartResult::kNonFatalFailure);
    }

   private:
    // A reference into the registry, which therefore has to live until the tests have run.
    const Case& entry_;
};

// Gives nothing when the test recorded no column, and the printed position then ends with the
// line.
std::optional<int> recorded_column(const testing::TestInfo& test) {
    const testing::TestResult& result = *test.result();
    for (int i = 0; i < result.test_property_count(); ++i) {
        const testing::TestProperty& property = result.GetTestProperty(i);
        if (std::string_view(property.key()) == column_property) return std::stoi(property.value());
    }
    return std::nullopt;
}

// The harness's own printer, except that a failure is shown as its whole
// position, file:line:column, directly followed by the case's message.
class PositionedFailures : public testing::TestEventListener {
   public:
    explicit PositionedFailures(testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestPartResult(const testing::TestPartResult& result) override {
        // Skips, and results without a file, have no position to show and keep the printer's usual
        // form.
        if (!result.failed() || result.file_name() == nullptr) return printer_->OnTestPartResult(result);
        std::string position = std::string(result.file_name()) + ":" + std::to_string(result.line_number());
        if (const auto column = test_ != nullptr ? recorded_column(*test_) : std::nullopt)
            position += ":" + std::to_string(*column);
        std::printf("%s: %s\n", position.c_str(), result.message());
        // Flushed so that the failure is already out if a later case ends the process.
        std::fflush(stdout);
    }

    void OnTestProgramStart(const testing::UnitTest& u) override { printer_->OnTestProgramStart(u); }
    void OnTestIterationStart(const testing::UnitTest& u, int i) override { printer_->OnTestIterationStart(u, i); }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpStart(u); }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpEnd(u); }
    void OnTestSuiteStart(const testing::TestSuite& s) override { printer_->OnTestSuiteStart(s); }
    // The test is kept from here, since asking the harness for the current
    // one while it reports a result would wait on its own lock.
    void OnTestStart(const testing::TestInfo& t) override {
        test_ = &t;
        printer_->OnTestStart(t);
    }
    void OnTestDisabled(const testing::TestInfo& t) override { printer_->OnTestDisabled(t); }
    void OnTestEnd(const testing::TestInfo& t) override {
        // Cleared so that a failure reported between tests does not pick up the last test's
        // column.
        test_ = nullptr;
        printer_->OnTestEnd(t);
    }
    void OnTestSuiteEnd(const testing::TestSuite& s) override { printer_->OnTestSuiteEnd(s); }
    void OnEnvironmentsTearDownStart(const testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownStart(u); }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownEnd(u); }
    void OnTestIterationEnd(const testing::UnitTest& u, int i) override { printer_->OnTestIterationEnd(u, i); }
    void OnTestProgramEnd(const testing::UnitTest& u) override { printer_->OnTestProgramEnd(u); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    // GoogleTest announces a suite under its old name too while the legacy interface is compiled
    // in, so both forms are passed on to the printer.
    void OnTestCaseStart(const testing::TestCase& c) override {
        printer_->OnTestCaseStart(c);
    }
    void OnTestCaseEnd(const testing::TestCase& c) override {
        printer_->OnTestCaseEnd(c);
    }
#endif

   private:
    // Owned here from the moment position_failures releases it from the listener list.
    std::unique_ptr<testing::TestEventListener> printer_;
    const testing::TestInfo* test_ = nullptr;
};

void position_failures() {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    testing::TestEventListener* printer = listeners.default_result_printer();
    if (printer == nullptr) return;
    // Release gives up the list's ownership without deleting the printer, and Append hands the
    // wrapper to the list. Without the release both would print each event.
    listeners.Release(printer);
    listeners.Append(new PositionedFailures(printer));
}

}  // namespace

std::optional<Failure> judge(const Case& entry, Outcome outcome) {
    const ExpectedStop& expected = entry.expected_stop;
    // The plain case: a stop is the complaint itself, and a body that returned has none.
    if (expected.mode == StopMode::must_not_stop) return std::move(outcome.failure);
    if (outcome.passed()) return Failure{"the case returned, but it was expected to stop", std::nullopt};
    if (expected.mode == StopMode::must_stop) return std::nullopt;
    Failure& failure = *outcome.failure;
    // A plain substring search, so "failed: all" accepts "assertion failed: all" while "!all" does
    // not.
    if (failure.message.find(expected.text) != std::string::npos) return std::nullopt;
    // The original message is kept after the explanation, and so is its position, because the same
    // Failure is changed and returned.
    failure.message = "the case stopped, but its message does not contain \"" + std::string(expected.text) + "\":\n" +
                      failure.message;
    return std::move(failure);
}

int run_cases(int argc, char** argv, std::span<const Case> registry) {
    testing::InitGoogleTest(&argc, argv);
    position_failures();
    for (const Case& entry : registry) {
        // RegisterTest wants null-terminated texts, so the name and the file are copied into
        // strings first.
        const std::string name(entry.name);
        const std::string file(entry.source_file);
        // The lambda's reference is to the registry's element, not to a loop copy. GoogleTest
        // deletes the CaseTest it is given.
        testing::RegisterTest(suite_name, name.c_str(), nullptr, nullptr, file.c_str(),
                              static_cast<int>(entry.start_line), [&entry] { return new CaseTest(entry); });
    }
    return RUN_ALL_TESTS() == 0 ? all_passed_status : some_failed_status;
}

}  // namespace rook::cli_parse
