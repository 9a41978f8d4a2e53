// Words nobody should type: each gets a clear error or a record, quickly,
// and every text made from them is valid UTF-8 and, in debug form, one line.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/text.hpp"
#include "cli/parse.hpp"
#include "cli/render.hpp"

namespace {

using rook::cli::ErrorKind;

struct Case {
    std::string name;
    std::vector<std::string> words;  // after "rook"
    std::optional<ErrorKind> kind;   // none: parses
};

std::vector<std::string> repeated(std::vector<std::string> head, std::string word, std::size_t times) {
    head.insert(head.end(), times, word);
    return head;
}

TEST(Hostile, ClearErrorsOrRecordsNeverACrash) {
    const std::string huge(100000, 'a');
    const std::string huge_digits(100000, '9');
    const std::string huge_invalid(100000, '\xFF');
    const std::vector<Case> cases = {
        {"empty word", {""}, ErrorKind::InvalidSubcommand},
        {"dash", {"-"}, ErrorKind::InvalidSubcommand},
        {"double dash", {"--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        {"triple dash", {"---"}, ErrorKind::UnknownArgument},
        {"dash equals", {"-="}, ErrorKind::UnknownArgument},
        {"nameless long", {"--=x"}, ErrorKind::UnknownArgument},
        {"nameless long after command", {"send", "t", "--=x"}, ErrorKind::UnknownArgument},
        {"empty positional", {"setup", ""}, std::nullopt},
        {"empty option value", {"poll", "x", "--session-id="}, std::nullopt},
        {"empty number", {"poll", "x", "--timeout="}, ErrorKind::ValueValidation},
        {"dash as value", {"send", "-", "-"}, std::nullopt},
        {"invalid UTF-8 subcommand", {"\xFF\xFE"}, ErrorKind::InvalidSubcommand},
        {"invalid UTF-8 live subcommand", {"live", "\xC3"}, ErrorKind::InvalidSubcommand},
        {"invalid UTF-8 long option", {"send", "t", "--\xFF"}, ErrorKind::UnknownArgument},
        {"invalid UTF-8 short option", {"send", "t", "-\xE2\x82"}, ErrorKind::UnknownArgument},
        {"invalid UTF-8 text value", {"setup", "\xFF"}, ErrorKind::InvalidUtf8},
        {"invalid UTF-8 option value", {"poll", "x", "--session-id", "\xED\xA0\x80"}, ErrorKind::InvalidUtf8},
        {"invalid UTF-8 list word", {"live", "context-save", "me", "ok", "\xC0\xAF"}, ErrorKind::InvalidUtf8},
        {"invalid UTF-8 number", {"live", "pulse-wait", "1\xFF"}, ErrorKind::ValueValidation},
        {"invalid UTF-8 path", {"new-alarm", "s", "t", "--message-file", "\xFF"}, std::nullopt},
        {"huge subcommand", {huge}, ErrorKind::InvalidSubcommand},
        {"huge option", {"send", "t", "--" + huge}, ErrorKind::UnknownArgument},
        {"huge value", {"setup", huge}, std::nullopt},
        {"huge number", {"live", "pulse-wait", huge_digits}, ErrorKind::ValueValidation},
        {"huge invalid UTF-8", {"send", huge_invalid}, ErrorKind::InvalidUtf8},
        {"many list words", repeated({"new-alarm", "s", "t", "first"}, "--x", 10000), std::nullopt},
        {"many extra words", repeated({"setup", "a", "b"}, "c", 10000), ErrorKind::UnknownArgument},
        {"many flags", repeated({"list"}, "--all", 10000), ErrorKind::ArgumentConflict},
        {"many help words", repeated({"help"}, "help", 10000), ErrorKind::InvalidSubcommand},
        {"many live words", repeated({}, "live", 10000), ErrorKind::InvalidSubcommand},
        {"many dashes", repeated({"live", "context-save", "me"}, "--", 10000), std::nullopt},
        {"many empty words", repeated({}, "", 10000), ErrorKind::InvalidSubcommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv{"rook"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const auto started = std::chrono::steady_clock::now();
        const auto result = rook::cli::parse_cli(std::span<const std::string>(argv));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        if (!c.kind) {
            ASSERT_TRUE(result.ok()) << result.error().debug();
            const std::string rendering = rook::cli::debug(result.value());
            EXPECT_EQ(rendering.find('\n'), std::string::npos);
            EXPECT_TRUE(argot::is_valid_utf8(rendering));
            continue;
        }
        ASSERT_FALSE(result.ok()) << rook::cli::debug(result.value());
        const auto& error = result.error();
        EXPECT_EQ(argot::kind_name(error.kind), argot::kind_name(*c.kind)) << error.debug();
        EXPECT_TRUE(argot::is_valid_utf8(error.display()));
        EXPECT_EQ(error.debug().find('\n'), std::string::npos);
        if (!error.is_display_request()) {
            EXPECT_TRUE(error.display().starts_with("error: "));
            // A word is named in the message as given, not cut, so keep the
            // texts of a huge word within reason: at most a few copies.
            EXPECT_LT(error.display().size(), 4 * 300000u);
        }
    }
}

TEST(Hostile, ListWordsSurviveInOrder) {
    std::vector<std::string> argv = {"rook", "live", "amend-signoff", "me"};
    for (int i = 0; i < 10000; ++i) argv.push_back(i % 2 ? "--period" : std::to_string(i));
    const auto result = rook::cli::parse_cli(std::span<const std::string>(argv));
    ASSERT_TRUE(result.ok()) << result.error().debug();
    const auto& live = std::get<rook::cli::Commands::Live>(result.value().command->value);
    const auto& amend = std::get<rook::cli::LiveCommands::AmendSignoff>(live.command.value);
    ASSERT_EQ(amend.message.size(), 10000u);
    EXPECT_EQ(amend.message.front(), "0");
    EXPECT_EQ(amend.message[1], "--period");
    EXPECT_EQ(amend.message.back(), "--period");
}

TEST(Hostile, NoProgramNameAtAll) {
    const auto result = rook::cli::parse_cli(std::span<const std::string_view>{});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
}

}  // namespace
