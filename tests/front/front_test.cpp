// The run helper's decisions as tables: stream and status per outcome,
// colour by the conventions people set, the width help is laid out to; and a
// front run on a system of the test's own, which sees what it writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdio>

#include "argot/parse/parser.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"
#include "os/native.hpp"

namespace {

using argot::ColourVariables;
using argot::Stream;

// Help and version texts are answers, so they go to standard output with status 0. A missing
// subcommand or argument and an unknown word are mistakes and go to standard error with status 2.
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
        // parse_cli hands help and version back as errors too, so no row here yields a record, and
        // reply_to tells the kinds apart.
        ASSERT_FALSE(result.ok());
        const argot::Reply reply = argot::reply_to(result.error());
        EXPECT_EQ(reply.stream, row.stream) << row.words.size();
        EXPECT_EQ(reply.status, row.status) << result.error().debug();
    }
    // A successful parse has no error to pass to reply_to, so its reply is a constant and is
    // checked on its own.
    EXPECT_EQ(argot::parsed_reply.stream, Stream::Out);
    EXPECT_EQ(argot::parsed_reply.status, 0);
}

// The rows fix an order of precedence. A non-empty no_color, a clicolor of "0" or a term of "dumb"
// turns colour off even against clicolor_force. After these, a clicolor_force other than "0" turns
// it on without a terminal, and otherwise the terminal decides.
TEST(Front, ColourByTerminalAndConventions) {
    struct Row {
        bool terminal;
        // The rows name just the members they set. Designated initialisers must follow the order
        // in which the struct declares its members, so a new row has to keep to it.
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
        EXPECT_EQ(argot::colour_wanted(rows[i].terminal, rows[i].variables), rows[i].colour) << "row " << i;
    }
}

// Never and Always settle the matter whatever the terminal and the variables say: Always gives
// colour even with no_color set or a dumb terminal. Auto leaves the decision to the rules of the
// test above.
TEST(Front, TheProgramsColourChoiceDecidesBeforeTheConventions) {
    using argot::ColourChoice;
    struct Row {
        ColourChoice choice;
        bool terminal;
        ColourVariables variables;
        bool colour;
    };
    const Row rows[] = {
        {ColourChoice::Never, true, {}, false},
        {ColourChoice::Never, true, {.clicolor_force = "1"}, false},
        {ColourChoice::Always, false, {}, true},
        {ColourChoice::Always, true, {.no_color = "1"}, true},
        {ColourChoice::Always, false, {.term = "dumb"}, true},
        {ColourChoice::Auto, true, {.no_color = "1"}, false},
        {ColourChoice::Auto, false, {.clicolor_force = "1"}, true},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(argot::colour_wanted(row.terminal, row.variables, row.choice), row.colour) << "row " << i;
    }
}

// The choice is looked up in the raw words, apart from the parse, because an error message needs
// its colour even when the parse yields no record. Anything the lookup cannot read as a choice
// counts as Auto.
TEST(Front, TheColourChoiceIsReadFromTheWords) {
    using argot::ColourChoice;
    struct Row {
        std::vector<std::string_view> words;
        ColourChoice choice;
    };
    const Row rows[] = {
        {{"tool", "--color", "never", "serch"}, ColourChoice::Never},
        {{"tool", "--color=always", "x"}, ColourChoice::Always},
        {{"tool", "--color", "never", "--color", "always"}, ColourChoice::Always},  // the last one wins
        {{"tool", "--", "--color", "never"}, ColourChoice::Auto},                   // a value, past "--"
        {{"tool", "--color", "nevr"}, ColourChoice::Auto},                          // the parse will say
        {{"tool", "--color"}, ColourChoice::Auto},
        {{"tool", "--colorful", "never"}, ColourChoice::Auto},
        {{"--color=never"}, ColourChoice::Auto},  // the program's name
    };
    for (const Row& row : rows) {
        EXPECT_EQ(argot::colour_choice_in(row.words, "color"), row.choice) << row.words.size();
    }
    // An empty name stands for no colour option at all, so even words that contain "--color never"
    // give Auto.
    EXPECT_EQ(argot::colour_choice_in(rows[0].words, ""), ColourChoice::Auto);
}

// The terminal's width is used when it is known and not 0, then the columns text, then 100, and
// the result is capped at 100. The text must be a positive number as a whole: "80x" is not read as
// 80 but dropped, which gives 100, and {0, "70"} passes over the terminal and gives 70.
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
        EXPECT_EQ(argot::help_width(rows[i].terminal, rows[i].columns), rows[i].width) << "row " << i;
    }
}

TEST(Front, RunningOutOfMemoryIsReportedNotAnAbort) {
    // The callback receives a view, so its text is copied into a string that is still there for
    // the comparison.
    std::string reported;
    const int status =
        argot::guarded([]() -> int { throw std::bad_alloc(); }, [&](std::string_view problem) { reported = problem; });
    EXPECT_EQ(status, argot::failure_status);
    EXPECT_EQ(reported, "out of memory");
    // Without an exception the body's own value comes through, and the callback is not needed.
    EXPECT_EQ(argot::guarded([] { return 7; }, [](std::string_view) {}), 7);
}

#ifndef _WIN32
// Few words are viewed within the object, more spill to the heap: every word,
// in order, either side of the boundary. (Windows reads the process's own
// command line instead of argv.)
TEST(Front, ArgumentsGiveEveryWordInOrder) {
    // Zero is among the counts because argv may then hold nothing but its closing null.
    for (const std::size_t count : {0u, 1u, 8u, 9u, 20u}) {
        std::vector<std::string> words;
        for (std::size_t i = 0; i < count; ++i) words.push_back("word " + std::to_string(i));
        std::vector<char*> argv;
        // The pointers lead into the strings themselves, so `words` must be complete before this
        // loop: a later push_back could move the strings and leave the pointers dangling.
        for (std::string& word : words) argv.push_back(word.data());
        // argv ends with a null pointer after its last word, as the language promises for main.
        argv.push_back(nullptr);
        const argot::Arguments arguments = argot::Arguments::viewing(static_cast<int>(count), argv.data());
        const std::span<const std::string_view> seen = arguments.words();
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end()), words) << count << " words";
    }
}
#endif

// A bug is no outcome of the command line: its message, said by the program,
// then an abort, whatever the runtime's terminate handler would show.
TEST(FrontDeathTest, AProgrammingErrorIsReportedThenAborts) {
    constexpr argot::Front front{"tool", argot::os::native};
    // EXPECT_DEATH runs the statement in a child process and matches the text that process leaves
    // on standard error, so the abort does not end this test program. The expected text is used as
    // a regular expression.
    EXPECT_DEATH(static_cast<void>(front.guard([]() -> int {
                     throw argot::ProgrammingError("argot: programming error: no argument has the id \"x\"");
                 })),
                 "tool: argot: programming error: no argument has the id \"x\"");
}

// The words, the environment and the terminal are the test's; what the front
// writes lands in `out` and `err`.
class FakeSystem final : public argot::System {
   public:
    // Read afresh on each parse, so a test can change the words between two runs of the same
    // front.
    std::vector<std::string> words;
    // std::less<> allows a lookup by string_view without building a string for it.
    std::map<std::string, std::string, std::less<>> environment;
    std::map<std::string, std::string, std::less<>> files;
    bool terminal = false;
    std::optional<std::size_t> width;
    // When set, writes to standard output fail while standard error still works, so the report of
    // the failure can be seen.
    std::optional<argot::WriteFailure> out_fails;
    // write_all is const in the interface, so what it collects has to be mutable.
    mutable std::string out;
    mutable std::string err;

    // argc and argv are ignored, which is why the tests below pass 0 and nullptr. The Arguments
    // own their words and do not depend on the member staying as it is.
    argot::Arguments arguments(int, char**) const override { return argot::Arguments::owning(words); }
    std::optional<argot::WriteFailure> write_all(Stream stream, std::string_view utf8) const override {
        if (stream == Stream::Out && out_fails) return out_fails;
        (stream == Stream::Out ? out : err) += utf8;
        return std::nullopt;
    }
    bool is_terminal(Stream) const override { return terminal; }
    std::optional<std::size_t> terminal_width(Stream) const override { return width; }
    // The terminal is said to accept colour sequences at all times, so whether they appear depends
    // on the front's decision alone.
    bool enable_colour_sequences(Stream) const override { return true; }
    std::optional<std::string> variable(std::string_view name) const override {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    }
    // The size limit is ignored here. It is tested against the native system further down.
    argot::FileContents read_file(std::string_view path, std::size_t) const override {
        const auto found = files.find(path);
        if (found == files.end()) return argot::ReadFailure{.cause = "No such file or directory"};
        return found->second;
    }
};

// Parses rook's command line through the given front, with parse_cli as the parse function.
argot::Parsed<rook::cli::Cli> run(const argot::Front& front) {
    return front.parse(0, nullptr, [](std::span<const std::string_view> words) { return rook::cli::parse_cli(words); });
}

TEST(Front, ReadsAndWritesOnlyThroughItsSystem) {
    FakeSystem system;
    const argot::Front front{"rook", system};

    system.words = {"rook", "setup", "me"};
    const auto parsed = run(front);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->command.has_value());
    // A parse that succeeds writes nothing to either stream.
    EXPECT_EQ(system.out + system.err, "");

    system.words = {"rook", "sen", "x"};
    EXPECT_EQ(run(front).status(), argot::usage_status);
    EXPECT_EQ(system.out, "");
    EXPECT_TRUE(system.err.starts_with("error: unrecognized subcommand 'sen'")) << system.err;

    // Help on a terminal 60 columns wide: coloured, and no line wider.
    system.err.clear();
    system.words = {"rook", "poll", "--help"};
    system.terminal = true;
    system.width = 60;
    EXPECT_EQ(run(front).status(), argot::success_status);
    // ESC followed by "[" opens a terminal control sequence, so finding it means the text is
    // coloured.
    EXPECT_NE(system.out.find("\x1b["), std::string::npos);
    EXPECT_EQ(system.err, "");

    system.out.clear();
    // Colour is switched off for the measurement below, since the bytes of the sequences would
    // count as width although they take up no columns.
    system.environment = {{"NO_COLOR", "1"}};
    EXPECT_EQ(run(front).status(), argot::success_status);
    EXPECT_EQ(system.out.find("\x1b["), std::string::npos);
    std::size_t widest = 0;
    for (std::size_t start = 0, end = 0; start < system.out.size(); start = end + 1) {
        // find returns npos for a last line without a newline, and min turns that into the end of
        // the text. `start` then moves past the end and the loop stops.
        end = std::min(system.out.find('\n', start), system.out.size());
        widest = std::max(widest, end - start);
    }
    // Equality says more than a limit would: at least one line fills the 60 columns, so the help
    // was laid out to this width and is not just narrow by chance.
    EXPECT_EQ(widest, 60u);
}

// A tool whose own --color option the front is told of: errors and help
// follow it, even where the parse fails. The same tool as records, and on a
// tree of its own.
namespace painted {
// `thing` has no default, so a line without it is refused. The test below relies on that to get an
// error text out of lines that hold nothing but a colour option.
struct Tool {
    argot::ColourChoice color = argot::ColourChoice::Auto;
    std::string thing;
};
// The long name is the description's, not the member's.
struct Renamed {
    // Here the member and the option have different names, so a front that took the member's name
    // would look for "--color" and miss "--paint".
    argot::ColourChoice color = argot::ColourChoice::Auto;
};
using namespace argot::records;
constexpr auto describe(For<Tool>) {
    return command<Tool>("A tool", field(&Tool::color, option().with_default("auto")),
                         field(&Tool::thing, positional()));
}
constexpr auto describe(For<Renamed>) {
    return command<Renamed>("A tool", field(&Renamed::color, option().with_long("paint").with_default("auto")));
}
// Checked while compiling: the option's name is worked out from the member pointer through the
// record's description, and a mismatch stops the build.
static_assert(argot::ColourOption(&Tool::color).long_name() == "color");
static_assert(argot::ColourOption(&Renamed::color).long_name() == "paint");

constexpr std::string_view colour_words[] = {"auto", "always", "never"};
// The same tool without a record. The choices are spelled out here because no enum type supplies
// them.
constexpr argot::Arg tree_args[] = {argot::Arg::option("color").with_choices(colour_words),
                                    argot::Arg::positional("thing").make_required()};
constexpr argot::Command tree{.name = "tool", .args = tree_args};
static_assert(argot::ColourOption(tree_args[0]).long_name() == "color");
}  // namespace painted

// Whether a sequence shows up in the output tells which colour decision the front took. The rows
// cover errors and help, both spellings of the option, and variables that argue against it.
TEST(Front, ColourFollowsTheProgramsOption) {
    struct Row {
        std::vector<std::string> words;
        bool terminal;
        std::map<std::string, std::string, std::less<>> environment;
        bool colour;
    };
    // No row gives the required `thing`, so each one ends in an error text or in help. Without any
    // output there would be nothing to look for colour in.
    const Row rows[] = {
        {{"tool", "--color", "never"}, true, {}, false},  // an error, on a terminal
        {{"tool", "--color", "never", "--help"}, true, {}, false},
        {{"tool", "--color=always"}, false, {}, true},
        {{"tool", "--color", "always", "--help"}, false, {{"NO_COLOR", "1"}}, true},
        {{"tool", "--color", "auto"}, true, {{"NO_COLOR", "1"}}, false},
        {{"tool", "--color", "auto"}, false, {{"CLICOLOR_FORCE", "1"}}, true},
        {{"tool", "--color", "nevr"}, true, {}, true},  // refused: auto decides
    };
    // Every row runs twice, with the front told of the option once by record member and once by
    // argument description. Both ways must decide alike.
    for (const bool by_member : {true, false}) {
        for (const Row& row : rows) {
            FakeSystem system;
            system.words = row.words;
            system.terminal = row.terminal;
            system.environment = row.environment;
            // with_colour_option gives back another front, so `plain` itself stays without the
            // option.
            const argot::Front plain{"tool", system};
            if (by_member) {
                const argot::Front front = plain.with_colour_option(&painted::Tool::color);
                ASSERT_FALSE(front.parse<painted::Tool>(0, nullptr));
            } else {
                const argot::Front front = plain.with_colour_option(painted::tree_args[0]);
                ASSERT_FALSE(front.parse(0, nullptr, [](auto words) { return argot::parse(painted::tree, words); }));
            }
            // Help lands in `out` and errors in `err`, so the two are joined and the rows need not
            // say which is meant.
            const std::string shown = system.out + system.err;
            EXPECT_EQ(shown.find("\x1b[") != std::string::npos, row.colour)
                << by_member << " " << row.words.back() << "\n"
                << shown;
        }
    }
}

// A record and a tree whose arguments fall back to variables: the front
// reads them through its system, and only there.
namespace with_env {
// `token` must be given and `verbose` is a flag. Each names a variable that stands in when the
// command line leaves it out.
struct Tool {
    std::string token;
    bool verbose = false;
};
using namespace argot::records;
constexpr auto describe(For<Tool>) {
    return command<Tool>("A tool", field(&Tool::token, option().with_env("TOOL_TOKEN")),
                         field(&Tool::verbose, flag().with_env("TOOL_VERBOSE")));
}
// The tree has no record type to draw on, so the argument is marked as required explicitly.
constexpr argot::Arg tree_args[] = {argot::Arg::option("token").make_required().with_env("TOOL_TOKEN")};
constexpr argot::Command tree{.name = "tool", .args = tree_args};
}  // namespace with_env

TEST(Front, ReadsVariablesThroughItsSystem) {
    FakeSystem system;
    const argot::Front front{"tool", system};
    // The program's name alone, so both values can have come only from the environment.
    system.words = {"tool"};
    system.environment = {{"TOOL_TOKEN", "secret"}, {"TOOL_VERBOSE", "1"}};
    const auto parsed = front.parse<with_env::Tool>(0, nullptr);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->token, "secret");
    EXPECT_TRUE(parsed->verbose);

    // A parse of one's own that takes the environment is handed it; one
    // that does not sees none.
    const auto by_tree = front.parse(0, nullptr, with_env::tree, [](auto words, const argot::Environment& env) {
        return argot::parse(with_env::tree, words, env);
    });
    ASSERT_TRUE(by_tree);
    // The variable is still set in the system, but this function does not take the environment, so
    // the required token counts as missing and the run ends as a usage error.
    const auto blind = front.parse(0, nullptr, [](auto words) { return argot::parse(with_env::tree, words); });
    EXPECT_EQ(blind.status(), argot::usage_status);

    // The blind parse has left its error in `err`, and the comparison below needs to start from an
    // empty text.
    system.err.clear();
    system.environment = {{"TOOL_TOKEN", "t"}, {"TOOL_VERBOSE", "\x1b[2J"}};
    EXPECT_EQ(front.parse<with_env::Tool>(0, nullptr).status(), argot::usage_status);
    EXPECT_TRUE(
        system.err.starts_with("error: invalid value '\\u{1b}[2J' for '--verbose' from the environment "
                               "variable TOOL_VERBOSE: expected 'true', 'false', '1' or '0'\n"))
        << system.err;
}

TEST(Front, AFailedWriteIsReportedWithItsCause) {
    FakeSystem system;
    // Standard output refuses everything from here on, so the report has to take the other stream.
    system.out_fails = argot::WriteFailure{"No space left on device"};
    const argot::Front front{"tool", system};
    EXPECT_EQ(front.print("text\n"), argot::failure_status);
    EXPECT_EQ(system.err, "tool: cannot write to standard output: No space left on device\n");

    system.err.clear();
    // With an empty cause the message ends after "standard output", without a dangling colon.
    system.out_fails = argot::WriteFailure{""};
    EXPECT_EQ(front.print("text\n"), argot::failure_status);
    EXPECT_EQ(system.err, "tool: cannot write to standard output\n");
}

// A shell that asks is answered, and no record comes back; a value that
// names no shell leaves the parse as it is.
TEST(Front, AnswersACompletionRequestInsteadOfParsing) {
    FakeSystem system;
    const argot::Front front{"rook", system};
    // The variable's name is the program's name in capitals followed by _COMPLETE, and its value
    // names the shell that is asking.
    system.environment = {{"ROOK_COMPLETE", "bash"}};
    // The last word, "--", is the one being completed, and the words before it count as already
    // typed.
    system.words = {"rook", "list", "--all", "--"};
    const auto answered = front.parse<rook::cli::Cli>(0, nullptr);
    // No record comes back although nothing went wrong, so a caller has to go by the status, which
    // is success here.
    ASSERT_FALSE(answered);
    EXPECT_EQ(answered.status(), argot::success_status);
    EXPECT_TRUE(system.out.starts_with("\n--here\t")) << system.out;
    // "--all" is already on the line and is not offered again, and "--offline" is not offered next
    // to it.
    EXPECT_EQ(system.out.find("--offline"), std::string::npos) << system.out;
    EXPECT_EQ(system.out.find("--all"), std::string::npos) << system.out;
    EXPECT_EQ(system.err, "");

    system.out.clear();
    // "1" names no shell, so the line is parsed as usual and no candidates are written.
    system.environment = {{"ROOK_COMPLETE", "1"}};
    system.words = {"rook", "setup", "me"};
    EXPECT_TRUE(front.parse<rook::cli::Cli>(0, nullptr));
    EXPECT_EQ(system.out, "");
}

// A front that asks for response files reads @FILE through its system; one
// that does not, rook's among them, takes the word as it stands.
TEST(Front, ReadsResponseFilesOnlyWhenAsked) {
    FakeSystem system;
    // The quotes keep "two words" together as one value, so the file yields three words: --token,
    // its value and --verbose.
    system.files = {{"args", "--token 'two words' --verbose"}};
    system.words = {"tool", "@args"};
    const argot::Front front = argot::Front{"tool", system}.with_response_files();
    const auto parsed = front.parse<with_env::Tool>(0, nullptr);
    ASSERT_TRUE(parsed) << system.err;
    EXPECT_EQ(parsed->token, "two words");
    EXPECT_TRUE(parsed->verbose);

    // The words before it are a complete command line, so the unreadable file is the only possible
    // error. Its cause is the text FakeSystem::read_file gives for an unknown name.
    system.words = {"tool", "--token", "x", "@nowhere"};
    EXPECT_EQ(front.parse<with_env::Tool>(0, nullptr).status(), argot::usage_status);
    EXPECT_EQ(system.err,
              "error: cannot read the response file 'nowhere': No such file or directory\n\n"
              "For more information, try '--help'.\n");

    // The file "args" still exists in this system, so the word stays literal because this front
    // did not ask for response files, not because the file is missing.
    system.words = {"rook", "setup", "@args"};
    const auto literal = run(argot::Front{"rook", system});
    ASSERT_TRUE(literal);
    std::string shown;
    rook::cli::append_debug(shown, *literal->command);
    // The debug text shows the word unchanged as the id, and the mode that was not given filled in
    // as "listen".
    EXPECT_EQ(shown, "Setup { id: \"@args\", mode: \"listen\" }");
}

// The system's side: a file read whole, a missing one with the system's
// words, one past the limit refused.
TEST(Front, TheNativeSystemReadsAFileWhole) {
    const std::string path = ::testing::TempDir() + "argot_response_file";
    // Opened in binary mode so that Windows does not turn the newline into two bytes, which would
    // upset the comparison.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("--verbose\n@more", file);
    std::fclose(file);
    // The text is 15 bytes long: 9 for "--verbose", 1 for the newline and 5 for "@more". A limit
    // of 100 lets it through whole, and the limit of 10 below refuses it instead of cutting it
    // short.
    const argot::FileContents whole = argot::os::native.read_file(path, 100);
    // ASSERT, because std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<std::string>(whole));
    EXPECT_EQ(std::get<std::string>(whole), "--verbose\n@more");
    const argot::FileContents small = argot::os::native.read_file(path, 10);
    ASSERT_TRUE(std::holds_alternative<argot::ReadFailure>(small));
    EXPECT_TRUE(std::get<argot::ReadFailure>(small).too_large);
    std::remove(path.c_str());
    const argot::FileContents gone = argot::os::native.read_file(path, 100);
    ASSERT_TRUE(std::holds_alternative<argot::ReadFailure>(gone));
    // The cause is the system's own wording and differs between platforms, so the test asks just
    // that there is one.
    EXPECT_FALSE(std::get<argot::ReadFailure>(gone).cause.empty());
    EXPECT_FALSE(std::get<argot::ReadFailure>(gone).too_large);
}

#ifndef _WIN32
// What a completer writes goes nowhere, through stdio or the descriptor,
// and the streams are back as they were once it returns.
TEST(Front, NothingWrittenWhileSilencedReachesTheStreams) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Anything still waiting in stdio's buffer is written out first, or it would land in the
    // temporary file once the descriptor is redirected.
    std::fflush(stdout);
    // A second descriptor for the real standard output, kept so that it can be put back after the
    // test's writes.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    // The body writes by stdio and straight to the descriptor, since silencing one of the two
    // would not cover the other.
    const bool ran = argot::os::native.run_silenced([] {
        std::printf("from printf\n");
        (void)::write(STDOUT_FILENO, "from write\n", 11);
        std::fprintf(stderr, "to stderr\n");
    });
    (void)::write(STDOUT_FILENO, "after\n", 6);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The redirected descriptor shared this file's position, which now stands after the written
    // text, so it goes back to the start before reading.
    std::rewind(file);
    char text[64] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // The checks wait until standard output is restored, so that a failure's message reaches the
    // real stream and not the temporary file.
    EXPECT_TRUE(ran);
    // "after" was written once run_silenced had returned, so finding it alone shows both that the
    // body's text was dropped and that the stream works again.
    EXPECT_EQ(std::string(text, read), "after\n");
}
#endif

}  // namespace
