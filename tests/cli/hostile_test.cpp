// Words nobody should type: each gets a clear error or a record, quickly,
// and every text made from them is valid UTF-8 and, in debug form, one line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "argot/text/text.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

namespace {

using rook::cli::ErrorKind;

struct Case {
    std::string name;
    std::vector<std::string> words;  // after "rook"
    std::optional<ErrorKind> kind;   // none: parses
};

// Appends the word to a copy of the head: {"list"} with "--all" 10000 times makes 10001 words. An
// empty head gives the repeated word alone.
std::vector<std::string> repeated(std::vector<std::string> head, std::string word, std::size_t times) {
    head.insert(head.end(), times, word);
    return head;
}

TEST(Hostile, ClearErrorsOrRecordsNeverACrash) {
    const std::string huge(100000, 'a');
    const std::string huge_digits(100000, '9');
    const std::string huge_invalid(100000, '\xFF');
    // Neighbouring rows often mark a boundary. An empty value is fine for a text but not for a
    // number, and a lone "-" is a value for "send" but no subcommand. Bytes that are not UTF-8 are
    // refused in a text and taken in a path. Once a trailing list has begun, as after "first",
    // later words such as "--x" belong to it, while a repeated "--all" is a conflict.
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
        // The steady clock does not jump when the system time is set. Only the parse is timed, not
        // the building of the words or the rendering.
        const auto started = std::chrono::steady_clock::now();
        const auto result = rook::cli::parse_cli(std::span<const std::string>(argv));
        // A failed time limit does not end the test, so the outcome of a slow case is still
        // checked.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        if (!c.kind) {
            // The streamed text is evaluated only when the assertion fails, so error() is not
            // called on a successful result. The same holds for value() in the opposite assertion
            // below.
            ASSERT_TRUE(result.ok()) << result.error().debug();
            const std::string rendering = rook::cli::debug(result.value());
            EXPECT_EQ(rendering.find('\n'), std::string::npos);
            EXPECT_TRUE(argot::is_valid_utf8(rendering));
            // A parsed case has no error, so the checks after this branch must not run for it.
            continue;
        }
        ASSERT_FALSE(result.ok()) << rook::cli::debug(result.value());
        const auto& error = result.error();
        // Comparing the names instead of the enum values makes a failure readable.
        EXPECT_EQ(argot::kind_name(error.kind), argot::kind_name(*c.kind)) << error.debug();
        // This must hold even where the offending word is itself invalid UTF-8, so the message has
        // to escape such bytes instead of copying them.
        EXPECT_TRUE(argot::is_valid_utf8(error.display()));
        EXPECT_EQ(error.debug().find('\n'), std::string::npos);
        // A display request is answered with a page, which need not begin with "error: " and is as
        // long as its texts make it.
        if (!error.is_display_request()) {
            EXPECT_TRUE(error.display().starts_with("error: "));
            // A message names a word by its head, however long the word.
            EXPECT_LT(error.display().size(), 4096u);
        }
    }
}

// Words that would act on a terminal, hide, or pass for other words: how a
// record renders each (between its double quotes) and how a message quotes it
// (between single quotes). One rule for both; only the quote differs.
struct Shown {
    std::string name;
    std::string word;
    std::string rendered;
    std::string quoted;
};

const std::vector<Shown>& hostile_words() {
    static const std::vector<Shown> words = {
        {"ESC CSI", "\x1b[31m", R"(\u{1b}[31m)", R"(\u{1b}[31m)"},
        {"OSC ended by BEL", "\x1b]0;pwned\x07", R"(\u{1b}]0;pwned\u{7})", R"(\u{1b}]0;pwned\u{7})"},
        {"C1 CSI",
         "\xC2\x9B"
         "31m",
         R"(\u{9b}31m)", R"(\u{9b}31m)"},
        {"DEL", "a\x7F", R"(a\u{7f})", R"(a\u{7f})"},
        {"line breaks and tab", "a\nb\rc\td", R"(a\nb\rc\td)", R"(a\nb\rc\td)"},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         R"(a\u{2028}b)", R"(a\u{2028}b)"},
        {"right-to-left override",
         "a\xE2\x80\xAE"
         "b",
         R"(a\u{202e}b)", R"(a\u{202e}b)"},
        {"zero-width joiner",
         "a\xE2\x80\x8D"
         "b",
         R"(a\u{200d}b)", R"(a\u{200d}b)"},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "id",
         R"(\u{feff}id)", R"(\u{feff}id)"},
        {"soft hyphen",
         "a\xC2\xAD"
         "b",
         R"(a\u{ad}b)", R"(a\u{ad}b)"},
        {"no-break space",
         "a\xC2\xA0"
         "b",
         R"(a\u{a0}b)", R"(a\u{a0}b)"},
        {"ideographic space",
         "a\xE3\x80\x80"
         "b",
         R"(a\u{3000}b)", R"(a\u{3000}b)"},
        {"e and a combining acute", "e\xCC\x81", R"(e\u{301})", R"(e\u{301})"},
        {"starts with a combining mark",
         "\xCC\x81"
         "abc",
         R"(\u{301}abc)", R"(\u{301}abc)"},
        {"variation selector", "x\xEF\xB8\x8F", R"(x\u{fe0f})", R"(x\u{fe0f})"},
        {"private use", "\xEE\x80\x80", R"(\u{e000})", R"(\u{e000})"},
        {"unassigned (a noncharacter)", "\xEF\xB7\x90", R"(\u{fdd0})", R"(\u{fdd0})"},
        {"invalid byte", "a\xFF", R"(a\xff)", R"(a\xff)"},
        {"quotes and backslash", R"(it's "x" C:\d)", R"(it's \"x\" C:\\d)", R"(it\'s "x" C:\\d)"},
        {"printable letters stay", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x90\xA6",
         "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x90\xA6", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x90\xA6"},
    };
    return words;
}

// The vector is gone when this returns, while the callers go on reading the result, so they rely
// on the result holding its own texts.
rook::cli::Result<rook::cli::Cli> parse_after_rook(std::vector<std::string> words) {
    words.insert(words.begin(), "rook");
    return rook::cli::parse_cli(std::span<const std::string>(words));
}

// A text without a line break comes back whole, because substr accepts npos as its length.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// True where the native path character is char, as on POSIX systems, and false on Windows, where
// it is wchar_t.
constexpr bool paths_hold_bytes = std::is_same_v<std::filesystem::path::value_type, char>;

TEST(Hostile, RecordsRenderEveryInvisibleCharacterVisibly) {
    for (const Shown& w : hostile_words()) {
        SCOPED_TRACE(w.name);
        // A path takes any bytes that the system's paths hold (Windows paths
        // are UTF-16 and cannot hold a stray byte); a text only valid UTF-8.
        const auto alarm = parse_after_rook({"new-alarm", "s", "t", "--message-file", w.word});
        // Parsing must succeed for every row, the invalid byte included. Only the rendering is
        // compared conditionally.
        ASSERT_TRUE(alarm.ok()) << alarm.error().debug();
        if (paths_hold_bytes || argot::is_valid_utf8(w.word)) {
            EXPECT_EQ(rook::cli::debug(*alarm.value().command),
                      R"(NewAlarm { self_id: "s", time_spec: "t", message_file: Some(")" + w.rendered +
                          R"("), message: [] })");
        }
        // The same word goes in as a text this time, so one row shows both the rule for paths and
        // the stricter one for texts.
        const auto setup = parse_after_rook({"setup", w.word});
        if (!argot::is_valid_utf8(w.word)) {
            ASSERT_FALSE(setup.ok());
            EXPECT_EQ(setup.error().kind, ErrorKind::InvalidUtf8);
            // A refused word leaves no record to render.
            continue;
        }
        ASSERT_TRUE(setup.ok()) << setup.error().debug();
        // The mode was not given, so the record shows its default, "listen".
        EXPECT_EQ(rook::cli::debug(*setup.value().command), R"(Setup { id: ")" + w.rendered + R"(", mode: "listen" })");
    }
}

TEST(Hostile, MessagesQuoteEveryWordByTheSameRule) {
    for (const Shown& w : hostile_words()) {
        SCOPED_TRACE(w.name);
        const std::string& q = w.quoted;
        // With the dash in front, the word after "--session-id" is taken for another option, which
        // leaves "--session-id" without a value and leads to the tip in the last entry.
        const std::string joined = "-" + w.word;  // reads as an option
        const std::string joined_quoted = "-" + q;
        // One command line with the first line its message must have. An empty tip means that none
        // is looked for, not that none may appear.
        struct Line {
            std::vector<std::string> words;
            std::string error_line;
            std::string tip;
        };
        // The same word travels through eight routes: as a subcommand at three places, as a
        // surplus argument, inside an option's name, as a bad number, as a value for a flag that
        // takes none, and as a would-be option value. Each route builds its own message, so each
        // could forget the quoting. The upper limit in the number message is 2^64 - 1.
        const std::vector<Line> lines = {
            {{w.word}, "error: unrecognized subcommand '" + q + "'", ""},
            {{"help", w.word}, "error: unrecognized subcommand '" + q + "'", ""},
            {{"live", w.word}, "error: unrecognized subcommand '" + q + "'", ""},
            {{"setup", "a", "b", w.word}, "error: unexpected argument '" + q + "' found", ""},
            {{"send", "t", "--x" + w.word}, "error: unexpected argument '--x" + q + "' found", ""},
            {{"poll", "x", "--timeout", w.word},
             "error: invalid value '" + q +
                 "' for '--timeout <TIMEOUT>': expected a decimal number from 0 to 18446744073709551615",
             ""},
            {{"stop", "--all=" + w.word},
             "error: unexpected value '" + q + "' for '--all' found; no more were expected",
             ""},
            {{"poll", "x", "--session-id", joined},
             "error: a value is required for '--session-id <SESSION_ID>' but none was supplied",
             // Offered only where the joined form would be accepted: text must be UTF-8.
             argot::is_valid_utf8(joined)
                 ? "  tip: to pass '" + joined_quoted + "' as the value, use '--session-id=" + joined_quoted + "'"
                 : std::string()},
        };
        for (const Line& line : lines) {
            SCOPED_TRACE(line.words.front());
            const auto result = parse_after_rook(line.words);
            ASSERT_FALSE(result.ok());
            const std::string display = result.error().display();
            // Only the first line is compared, because usage and hints after it differ between
            // commands.
            EXPECT_EQ(first_line(display), line.error_line);
            if (!line.tip.empty()) {
                // The line breaks on both sides require the tip to be a whole line of its own.
                EXPECT_NE(display.find("\n" + line.tip + "\n"), std::string::npos) << display;
            }
            // The raw word must appear nowhere in the whole display, not only in the first line. A
            // printable word is quoted unchanged and would rightly be found, so it is left out.
            if (w.quoted != w.word) {
                EXPECT_EQ(display.find(w.word), std::string::npos) << display;
            }
        }
    }
}

TEST(Hostile, ShortOptionAndNegativeNumberTipsQuoteByTheRule) {
    // A complete three-byte character is treated as one option letter and shown as one code point.
    // Without its last byte, as in the next call, the two bytes left are shown one by one as
    // \xe2\x80.
    const auto letter = parse_after_rook({"send", "t", "-\xE2\x80\xAE"});
    ASSERT_FALSE(letter.ok());
    EXPECT_EQ(letter.error().message(), R"(unexpected argument '-\u{202e}' found)");
    const auto invalid = parse_after_rook({"send", "t", "-\xE2\x80"});
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().message(), R"(unexpected argument '-\xe2\x80' found)");
    // "-5" looks like an option where [MODE] could stand. The tip puts "--" first, which ends the
    // options and lets the word pass as a value.
    const auto negative = parse_after_rook({"setup", "a", "-5"});
    ASSERT_FALSE(negative.ok());
    EXPECT_EQ(negative.error().tip(), "to pass '-5' as a value, use '-- -5'");
}

TEST(Hostile, ALineBreakInAWordForgesNoLineOfTheMessage) {
    // The word closes the quote early and carries its own error and usage lines. The whole display
    // is compared, so the quote and the breaks have to stay escaped inside the single first line.
    const auto result = parse_after_rook({"setup", "a", "b", "c'\n\nerror: the sky is falling\n\nUsage: rook sky"});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().display(),
              "error: unexpected argument 'c\\'\\n\\nerror: the sky is falling\\n\\nUsage: rook sky' found\n"
              "\n"
              "Usage: rook setup <ID> [MODE]\n"
              "\n"
              "For more information, try '--help'.\n");
}

TEST(Hostile, AHugeWordIsNamedByItsHeadAndLength) {
    const std::string huge(1000000, '\x1b');
    // The added dash makes the word 1000001 bytes long, the length the tip reports, and makes it
    // read as an option, so that a tip is given at all.
    const auto result = parse_after_rook({"poll", "x", "--session-id", "-" + huge});
    ASSERT_FALSE(result.ok());
    const auto& error = result.error();
    std::string head = "'-";
    // The limit counts bytes of the word, not of its escaped form. The dash uses up one of them,
    // so the count starts at 1 and the head holds one escape fewer than the limit.
    for (std::size_t i = 1; i < argot::max_quoted_word_bytes; ++i) head += "\\u{1b}";
    // The second mention stands inside the quotes that open before "--session-id=", so substr(1)
    // drops the head's own opening quote.
    EXPECT_EQ(error.tip(), "to pass " + head + "\xE2\x80\xA6' (1000001 bytes) as the value, use '--session-id=" +
                               head.substr(1) + "\xE2\x80\xA6' (1000001 bytes)");
    // The tip names the word twice, hence the factor 2. Each escape is six characters long, and
    // allowing eight per byte leaves room for the rest of the message.
    EXPECT_LT(error.display().size(), 8 * argot::max_quoted_word_bytes * 2);
}

TEST(Hostile, ListWordsSurviveInOrder) {
    std::vector<std::string> argv = {"rook", "live", "amend-signoff", "me"};
    // Even positions hold their number and odd ones "--period", so a lost, moved or specially
    // treated word shows. The first word, "0", opens the list; after it "--period", an option of
    // other live commands, must be kept as plain text. Position 9999 is odd, so the last word is
    // "--period".
    for (int i = 0; i < 10000; ++i) argv.push_back(i % 2 ? "--period" : std::to_string(i));
    const auto result = rook::cli::parse_cli(std::span<const std::string>(argv));
    ASSERT_TRUE(result.ok()) << result.error().debug();
    const auto& live = std::get<rook::cli::Commands::Live>(result.value().command->value);
    const auto& amend = std::get<rook::cli::LiveCommands::AmendSignoff>(live.command.value);
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(amend.message.size(), 10000u);
    EXPECT_EQ(amend.message.front(), "0");
    EXPECT_EQ(amend.message[1], "--period");
    EXPECT_EQ(amend.message.back(), "--period");
}

TEST(Hostile, NoProgramNameAtAll) {
    // The span is empty, without even "rook" in it. The outcome must be the same as for "rook"
    // alone, and nothing may read a first word that is not there.
    const auto result = rook::cli::parse_cli(std::span<const std::string_view>{});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
}

}  // namespace
