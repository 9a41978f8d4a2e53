// Config files: keys are long names, tables subcommands; values typed by the
// declarations; the line, then the variable, then the file, then the
// default; every error placed in the file and naming the key.
#include "argot/config/config.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/parse/environment.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/path_member.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/system.hpp"

namespace config_test {

// On the line, in a file and in the debug text these appear in lower case, as amd64 and arm64.
enum class Arch { Amd64, Arm64 };

// The member initialisers are the defaults that apply when no source gives a value. The member
// names also give the long names and keys, with an underscore turned into a hyphen: min_score is
// read from min-score.
struct Search {
    std::string query;
    std::uint8_t limit = 20;
    std::int32_t offset = 0;
    double min_score = 0.5;
};
// The initialisers are the last source to be asked: with an empty file and no options, jobs stays
// 4 and verify stays true. An empty optional shows as None and an empty vector as [].
struct Install {
    bool force = false;
    bool verify = true;
    std::vector<Arch> arch;
    std::uint16_t jobs = 4;
    std::optional<std::string> registry;
    std::vector<std::string> tag;
    bool offline = false;
    std::vector<std::string> package;
};
// Nothing to check and nothing to fill: only a setting gives it a value.
struct Fetch {
    std::optional<std::string> mirror;
};
// The top-level keys of a file fill config and verbose, and a table fills the alternative of the
// same name. The subcommand word on the line decides which alternative command holds.
struct Tool {
    std::optional<std::filesystem::path> config;
    std::uint8_t verbose = 0;
    std::variant<Search, Install, Fetch> command;
};

using namespace argot::records;
// The range on limit is narrower than its type: a std::uint8_t could hold 0 or 200, but only 1 to
// 100 is accepted, from a file as well. That check happens when the value is read by the parse,
// not when the file is read.
constexpr auto describe(For<Search>) {
    return command<Search>("Search", field(&Search::query, positional()),
                           field(&Search::limit, option().in_range(1, 100)), field(&Search::offset, option()),
                           field(&Search::min_score, option()));
}
// A negatable flag also has a --no- form, so the line can undo a true that came from the file. The
// delimiter makes arch accept either one string, "amd64,arm64", or an array, while tag has none
// and accepts only an array. The conflict between offline and registry holds for a registry from
// any source, not just a typed one.
constexpr auto describe(For<Install>) {
    return command<Install>(
        "Install", field(&Install::force, flag().make_negatable()), field(&Install::verify, flag().make_negatable()),
        field(&Install::arch, option().with_delimiter(',')), field(&Install::jobs, option().with_env("TOOL_JOBS")),
        field(&Install::registry, option().with_env("TOOL_REGISTRY")), field(&Install::tag, option()),
        field(&Install::offline, flag()).conflicts_with(&Install::registry), field(&Install::package, positional()));
}
constexpr auto describe(For<Fetch>) {
    return command<Fetch>("Fetch", field(&Fetch::mirror, option()));
}
// A counted flag is an integer in a file: verbose = 2 stands for -v given twice, and a negative
// number is refused.
constexpr auto describe(For<Tool>) {
    return command<Tool>("Tool", field(&Tool::config, option()),
                         field(&Tool::verbose, flag().with_short('v').counted()), subcommands(&Tool::command));
}

struct Variables {
    // The transparent comparison std::less<> lets find take a string_view without first building a
    // std::string.
    std::map<std::string, std::string, std::less<>> table;
    std::optional<std::string> operator()(std::string_view name) const {
        const auto found = table.find(name);
        if (found == table.end()) return std::nullopt;
        return found->second;
    }
};

// The record as one line, or the error's message.
std::string parsed(std::string_view toml, std::vector<std::string_view> words, const Variables& variables = {}) {
    // The file is read against the same tree that drives the parse, and it must be read first
    // because the parse takes its settings from it. A refusal at either step comes back as its
    // message, so callers compare a single string whatever the outcome.
    const argot::Result<argot::config::File> file = argot::config::read(tree_of<Tool>(), "tool.toml", toml);
    if (!file) return file.error().message();
    // One environment carries both sources beyond the line, the variables and the file's settings.
    // Both objects stay alive until the parse below is over.
    const argot::Environment environment = argot::Environment(variables).with_settings(file.value());
    const argot::Result<Tool> tool = parse<Tool>(words, environment);
    if (!tool) return tool.error().message();
    return debug(tool.value());
}

TEST(Config, ValuesAreTypedByTheirDeclarations) {
    // One file serves both parses below: each takes the top-level verbose and the table of its own
    // subcommand. The integer 1 is accepted for min-score although the member is a double, and
    // arch is given here as one delimited string.
    const std::string_view file = R"(
verbose = 2
[search]
limit = 50
offset = -3
min-score = 1
[install]
force = true
verify = false
arch = "amd64,arm64"
tag = ["a b", "c"]
registry = "https://example.org"
)";
    EXPECT_EQ(
        parsed(file, {"tool", "search", "x"}),
        R"(Tool { config: None, verbose: 2, command: Search { query: "x", limit: 50, offset: -3, min_score: 1 } })");
    EXPECT_EQ(
        parsed(file, {"tool", "install", "p"}),
        R"(Tool { config: None, verbose: 2, command: Install { force: true, verify: false, arch: [amd64, arm64], )"
        R"(jobs: 4, registry: Some("https://example.org"), tag: ["a b", "c"], offline: false, package: ["p"] } })");
    EXPECT_EQ(parsed("[install]\narch = [\"arm64\"]\nmin-score = 2\n", {"tool", "install"}),
              "tool.toml:3:1: unknown key 'min-score' in [install]");
}

TEST(Config, TheLineThenTheVariableThenTheFileThenTheDefault) {
    const std::string_view file = "[install]\njobs = 8\nforce = true\nverify = false\n";
    // The sources give four different numbers, 2 on the line, 16 in the variable, 8 in the file
    // and 4 as the default, so the result shows which one won.
    const Variables jobs_16{{{"TOOL_JOBS", "16"}}};
    // Cuts two pieces out of the debug line and joins them without a space: from "force" up to ",
    // arch", then nine characters from "jobs". Nine characters hold "jobs: 16," or "jobs: 8, ",
    // which is why the expected strings end differently. If parsed returns a message without these
    // words, find gives npos and substr throws.
    const auto jobs_and_flags = [&](std::vector<std::string_view> words, const Variables& variables) {
        const std::string line = parsed(file, words, variables);
        return line.substr(line.find("force"), line.find(", arch") - line.find("force")) +
               line.substr(line.find("jobs"), 9);
    };
    // The line overrides in both directions: --no-force undoes the file's true and --verify undoes
    // its false.
    EXPECT_EQ(jobs_and_flags({"tool", "install", "--jobs", "2", "--no-force", "--verify"}, jobs_16),
              "force: false, verify: truejobs: 2, ");
    EXPECT_EQ(jobs_and_flags({"tool", "install"}, jobs_16), "force: true, verify: falsejobs: 16,");
    EXPECT_EQ(jobs_and_flags({"tool", "install"}, {}), "force: true, verify: falsejobs: 8, ");
    EXPECT_EQ(parsed("[fetch]\nmirror = \"m\"\n", {"tool", "fetch"}),
              R"(Tool { config: None, verbose: 0, command: Fetch { mirror: Some("m") } })");
    EXPECT_EQ(parsed("[fetch]\nmirror = \"m\"\n", {"tool", "fetch", "--mirror", "n"}),
              R"(Tool { config: None, verbose: 0, command: Fetch { mirror: Some("n") } })");
    // An empty file is valid and sets nothing, so this is the record made of its defaults alone.
    EXPECT_EQ(parsed("", {"tool", "install"}),
              R"(Tool { config: None, verbose: 0, command: Install { force: false, verify: true, arch: [], jobs: 4, )"
              R"(registry: None, tag: [], offline: false, package: [] } })");
}

TEST(Config, EachErrorIsPlacedAndNamesTheKey) {
    struct Row {
        std::string_view file;
        std::string message;
        std::string tip;
    };
    // An error about a key is placed at the key and an error about a value at the value: in limit
    // = "5" the key and the equals sign with its blanks fill eight columns, so the string starts
    // at 9. A bad element is placed at the start of its array, so 'sparc' is reported at column 8
    // and not at its own column 18.
    const Row rows[] = {
        {"[search]\nlmit = 5\n", "tool.toml:2:1: unknown key 'lmit' in [search]", "a similar key exists: 'limit'"},
        {"verbos = 1\n", "tool.toml:1:1: unknown key 'verbos'", "a similar key exists: 'verbose'"},
        {"[search]\nlimit = \"5\"\n", "tool.toml:2:9: 'limit' in [search] takes an integer, not a string", ""},
        {"[install]\ntag = \"a\"\n", "tool.toml:2:7: 'tag' in [install] takes an array, not a string", ""},
        {"verbose = -1\n", "tool.toml:1:11: 'verbose' takes an integer from 0, not a negative integer", ""},
        {"[install]\narch = 5\n", "tool.toml:2:8: 'arch' in [install] takes an array or a string, not an integer", ""},
        {"[install]\nforce = \"yes\"\n", "tool.toml:2:9: 'force' in [install] takes a boolean, not a string", ""},
        {"search = 5\n", "tool.toml:1:1: 'search' is a subcommand: give its settings as a table", ""},
        // The reader's own words, escaped like any text from the file.
        {"[search\n", "tool.toml:1:8: Error while parsing table header: expected ']', saw '\\\\n'", ""},
        // Found when the value is read, as a word of the line would be.
        {"[search]\nlimit = 0\n", "tool.toml:2:9: invalid value '0' for 'limit' in [search]: 0 is not in 1..=100", ""},
        {"[install]\narch = [\"amd64\", \"sparc\"]\n",
         "tool.toml:2:8: invalid value 'sparc' for 'arch' in [install]: expected one of 'amd64', 'arm64'", ""},
        {"[\x0frun]\n", "tool.toml:1:2: a control character (U+000F) must be written as an escape in a string", ""},
        {"a = \"caf\xe9\"\n", "tool.toml:1:9: the config file is not valid UTF-8", ""},
        {"ʐ = 1\n", "tool.toml:1:1: a character other than ASCII may stand only in a string, a quoted key or a comment",
         ""},
        // toml++ 3.3 met this letter with undefined behaviour where it skips blanks.
        {"\nratio = 2?4\"Уddd[run]no~dd0d0n",
         "tool.toml:2:10: Error while parsing decimal integer: expected digit, saw '?'", ""},
        {"[search] # ʐ\n\"ʐ\" = \"ʐ\"\n", "tool.toml:2:1: unknown key 'ʐ' in [search]", ""},
        {"[\"\\u001b[2J\"]\n", "tool.toml:1:2: unknown key '\\u{1b}[2J'", ""},
    };
    // A row may fail at either of two stages. Syntax, unknown keys and wrong TOML types are
    // refused by read; a value of the right type that breaks a range or a list of words is refused
    // only by a parse that uses it.
    for (const Row& row : rows) {
        const argot::Result<argot::config::File> file = argot::config::read(tree_of<Tool>(), "tool.toml", row.file);
        std::string message;
        std::string tip;
        if (!file) {
            message = file.error().message();
            tip = file.error().tip();
        } else {
            const argot::Environment environment = argot::Environment().with_settings(file.value());
            const argot::Result<Tool> tool = parse<Tool>({"tool", "search", "x"}, environment);
            const argot::Result<Tool> installed = parse<Tool>({"tool", "install"}, environment);
            // Picks the parse that failed, search before install. Both are needed because a bad
            // value shows up when its own subcommand runs: limit = 0 fails the first, and 'sparc'
            // in arch the second.
            const argot::Result<Tool>& failed = tool ? installed : tool;
            ASSERT_FALSE(failed) << row.file;
            // The tip is not copied on this path, so rows that get as far as the parse have an
            // empty tip.
            message = failed.error().message();
        }
        EXPECT_EQ(message, row.message) << row.file;
        EXPECT_EQ(tip, row.tip) << row.file;
    }
}

// A rule broken by a value from beyond the line says where that value came
// from: the user did not type it.
TEST(Config, ABrokenRuleSaysWhereAValueCameFrom) {
    const std::string_view file = "[install]\nregistry = \"r\"\n";
    EXPECT_EQ(parsed(file, {"tool", "install", "--offline"}),
              "the argument '--offline' cannot be used with '--registry <REGISTRY>'\n"
              "\n  note: '--registry <REGISTRY>' was given by tool.toml:2:12 ('registry' in [install])");
    // The variable wins over the file, so the note names the variable although the file sets
    // registry too.
    EXPECT_EQ(parsed(file, {"tool", "install", "--offline"}, Variables{{{"TOOL_REGISTRY", "e"}}}),
              "the argument '--offline' cannot be used with '--registry <REGISTRY>'\n"
              "\n  note: '--registry <REGISTRY>' was given by the environment variable TOOL_REGISTRY");
    // Both arguments were typed here, so there is no origin to explain and the message has no
    // note.
    EXPECT_EQ(parsed("", {"tool", "install", "--offline", "--registry", "x"}),
              "the argument '--offline' cannot be used with '--registry <REGISTRY>'");
}

// A record written back as a config file and the words that remain reads
// back as the same record.
TEST(Config, ARecordWrittenBackReadsBackTheSame) {
    // The fields set here differ from their defaults, so a value lost on the way out or back would
    // show. offline stays false because it conflicts with registry, and a record with both could
    // not be parsed back.
    Install install;
    install.force = true;
    install.verify = false;
    install.arch = {Arch::Arm64, Arch::Amd64};
    install.jobs = 9;
    // A backslash, a quote and an escape character, each of which a TOML basic string must write
    // as an escape.
    install.registry = "r\\\"\x1b";
    install.tag = {"a b", ""};
    // "-p" looks like an option, so it returns as a positional only if "--" stands before it in
    // the written words.
    install.package = {"-p", "q"};
    Search search;
    search.query = "find me";
    search.limit = 3;
    search.offset = -7;
    search.min_score = 0.25;
    const Tool tools[] = {Tool{.config = "/etc/tool.toml", .verbose = 3, .command = install},
                          Tool{.config = std::nullopt, .verbose = 0, .command = search}};
    for (const Tool& tool : tools) {
        const argot::config::ConfigText text = argot::config::to_config(tool);
        // The message is evaluated only when the assertion fails, so problem is dereferenced only
        // when it holds something.
        ASSERT_FALSE(text.problem) << *text.problem;
        // The views point into text.argv, so text has to outlive the parse.
        const std::vector<std::string_view> words(text.argv.begin(), text.argv.end());
        const argot::Result<argot::config::File> file = argot::config::read(tree_of<Tool>(), "back.toml", text.toml);
        ASSERT_TRUE(file) << file.error().message() << "\n" << text.toml;
        const argot::Result<Tool> back = parse<Tool>(words, argot::Environment().with_settings(file.value()));
        ASSERT_TRUE(back) << back.error().message() << "\n" << text.toml;
        // The records define no equality, so their debug texts are compared instead.
        EXPECT_EQ(debug(back.value()), debug(tool)) << text.toml;
    }
    const argot::config::ConfigText text = argot::config::to_config(tools[0]);
    // The top-level keys have to come before [install], because in TOML a key after a table header
    // belongs to that table. Nothing is written for offline, which is false, or for package, which
    // is positional and goes into the words.
    EXPECT_EQ(text.toml,
              "config = \"/etc/tool.toml\"\nverbose = 3\n\n[install]\nforce = true\nverify = false\n"
              "arch = [\"arm64\", \"amd64\"]\njobs = 9\nregistry = \"r\\\\\\\"\\u001B\"\ntag = [\"a b\", \"\"]\n");
    // The subcommand and the positionals are what the file does not carry, so they remain as
    // words.
    EXPECT_EQ(text.argv, (std::vector<std::string>{"tool", "install", "--", "-p", "q"}));
}

// A system with files and variables of the test's own.
class Files final : public argot::System {
   public:
    // Maps a path to the file's whole contents. A test fills this map and the one below between
    // calls to change what the system offers.
    std::map<std::string, std::string, std::less<>> files;
    std::map<std::string, std::string, std::less<>> variables;

    argot::Arguments arguments(int, char**) const override { return {}; }
    // An empty optional means that no write failed.
    std::optional<argot::WriteFailure> write_all(argot::Stream, std::string_view) const override {
        return std::nullopt;
    }
    bool is_terminal(argot::Stream) const override { return false; }
    std::optional<std::size_t> terminal_width(argot::Stream) const override { return std::nullopt; }
    bool enable_colour_sequences(argot::Stream) const override { return false; }
    std::optional<std::string> variable(std::string_view name) const override {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    }
    // The size argument is ignored, so contents come back whole. Each failure is marked missing,
    // and the test below shows its two outcomes: no settings for the default place, but an error
    // for a file named by --config.
    argot::FileContents read_file(std::string_view path, std::size_t) const override {
        const auto found = files.find(path);
        if (found == files.end()) return argot::ReadFailure{.cause = "No such file or directory", .missing = true};
        return found->second;
    }
};

TEST(Config, TheDefaultPlaceIsThePlatformsAndMayHoldNoFile) {
    Files system;
    // With no variables set there is no directory to start from, so there is no path at all.
    EXPECT_EQ(argot::config::default_path("tool", system, argot::config::Platform::Unix), std::nullopt);
    // Both platforms' variables are set together, so only the Platform argument decides which is
    // used and which separator joins the parts.
    system.variables = {{"HOME", "/home/me"}, {"APPDATA", "C:\\Users\\me\\AppData\\Roaming"}};
    EXPECT_EQ(argot::config::default_path("tool", system, argot::config::Platform::Unix),
              "/home/me/.config/tool/config.toml");
    EXPECT_EQ(argot::config::default_path("tool", system, argot::config::Platform::Windows),
              "C:\\Users\\me\\AppData\\Roaming\\tool\\config.toml");
    system.variables["XDG_CONFIG_HOME"] = "relative";  // not absolute: ignored
    EXPECT_EQ(argot::config::default_path("tool", system, argot::config::Platform::Unix),
              "/home/me/.config/tool/config.toml");
    // An absolute XDG_CONFIG_HOME wins over HOME and replaces the whole /home/me/.config part.
    system.variables["XDG_CONFIG_HOME"] = "/xdg";
    EXPECT_EQ(argot::config::default_path("tool", system, argot::config::Platform::Unix), "/xdg/tool/config.toml");

    // The member pointer ties the source to --config. read takes the raw words because the file's
    // settings have to be at hand before the full parse runs.
    constexpr argot::config::FileSource source = argot::config::FileSource("tool").with_option(&Tool::config);
    const std::vector<std::string_view> plain{"tool", "search", "x"};
    // No file at the default place: no settings, no error.
    auto none = source.read(tree_of<Tool>(), plain, system);
    ASSERT_TRUE(none);
    // Success with a null pointer means "no file", so a caller has to check the pointer as well as
    // the result before using the settings.
    EXPECT_EQ(none.value(), nullptr);
    // The option names a file that is not there: an error.
    const std::vector<std::string_view> named{"tool", "--config", "mine.toml", "search", "x"};
    auto missing = source.read(tree_of<Tool>(), named, system);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message(), "cannot read the config file 'mine.toml': No such file or directory");
    // The words stay the same and only the file is added, so its absence alone caused the error
    // above.
    system.files = {{"mine.toml", "[search]\nlimit = 7\n"}};
    auto read = source.read(tree_of<Tool>(), named, system);
    ASSERT_TRUE(read);
    ASSERT_NE(read.value(), nullptr);
}

}  // namespace config_test
