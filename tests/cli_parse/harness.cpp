#include "cli_parse/harness.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rook::cli_parse {
namespace {

constexpr const char* suite_name = "cli_parse";

class CaseTest : public testing::Test {
   public:
    explicit CaseTest(const Case& entry) : entry_(entry) {}

    void TestBody() override {
        if (entry_.ignored) GTEST_SKIP() << entry_.ignore_reason.value_or("ignored");
        if (entry_.compile_only || entry_.not_run) GTEST_SKIP() << "not to be run";
        const std::optional<Failure> failure = judge(entry_, entry_.run());
        if (!failure) return;
        if (failure->where) {
            RecordProperty("failure_column", static_cast<int>(failure->where->column()));
            ADD_FAILURE_AT(failure->where->file_name(), static_cast<int>(failure->where->line())) << failure->message;
        } else {
            const std::string file(entry_.source_file);
            ADD_FAILURE_AT(file.c_str(), static_cast<int>(entry_.start_line)) << failure->message;
        }
    }

   private:
    const Case& entry_;
};

}  // namespace

std::optional<Failure> judge(const Case& entry, Outcome outcome) {
    const ExpectedStop& expected = entry.expected_stop;
    if (expected.mode == StopMode::must_not_stop) return std::move(outcome.failure);
    if (outcome.passed()) return Failure{"the case returned, but it was expected to stop", std::nullopt};
    if (expected.mode == StopMode::must_stop) return std::nullopt;
    Failure& failure = *outcome.failure;
    if (failure.message.find(expected.text) != std::string::npos) return std::nullopt;
    failure.message = "the case stopped, but its message does not contain \"" + std::string(expected.text) + "\":\n" +
                      failure.message;
    return std::move(failure);
}

int run_cases(int argc, char** argv, std::span<const Case> registry) {
    testing::InitGoogleTest(&argc, argv);
    for (const Case& entry : registry) {
        const std::string name(entry.name);
        const std::string file(entry.source_file);
        testing::RegisterTest(suite_name, name.c_str(), nullptr, nullptr, file.c_str(),
                              static_cast<int>(entry.start_line), [&entry] { return new CaseTest(entry); });
    }
    return RUN_ALL_TESTS() == 0 ? all_passed_status : some_failed_status;
}

}  // namespace rook::cli_parse
