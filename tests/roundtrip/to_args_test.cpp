// The canonical command line of a record, and records that survive the round
// trip through parse_cli with awkward values in every field.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "argot/text/path.hpp"
#include "cli/command_line.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"
#include "round_trip.hpp"

namespace rook::cli {
namespace {

using C = Commands;
using L = LiveCommands;
using Words = std::vector<std::string>;
using namespace std::string_literals;

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t max32 = std::numeric_limits<std::uint32_t>::max();

// Takes the variant by value, so a single command struct converts to it at the call, and moves it
// in. The resulting record has its command set.
Cli top(C::Variant command) {
    return Cli{Commands{std::move(command)}};
}
// Nests twice: the live command goes into LiveCommands, that into C::Live, and top() adds the
// outer layers. In the outer variant all such records therefore share the one index of C::Live.
Cli live(L::Variant command) {
    return top(C::Live{LiveCommands{std::move(command)}});
}

// A record may hold no command, as Cli{} does further down. Dereferencing it then would be
// undefined, so that case gets a word of its own.
std::string show(const Cli& cli) {
    return cli.command ? debug(*cli.command) : "None";
}

struct Canonical {
    const char* what;
    Cli record;
    Words args;
};

TEST(ToArgs, WritesTheCanonicalLine) {
    // {} stands for an absent optional and "" for one that is present but empty: the second Poll
    // gets --session-id= from its "", while the first, with {}, gets no such word. The literals
    // are split after \x9f because a hex escape swallows every hex digit that follows it, and the
    // next letter is an e.
    const std::vector<Canonical> cases = {
        {"a command without fields", top(C::Whoami{}), {"rook", "whoami"}},
        {"the name, never the alias", top(C::Send{"t", "f", {}, false}), {"rook", "send", "t", "f"}},
        {"a default is written", top(C::Setup{"id", "listen"}), {"rook", "setup", "id", "listen"}},
        {"defaults of options are written",
         top(C::Poll{"myid", "listen", false, false, false, 500, {}, {}, false}),
         {"rook", "poll", "--timeout=500", "myid", "listen"}},
        {"flags when true and options joined, in declaration order, before positionals",
         top(C::Poll{"myid", "wait", true, false, true, 0, "", max64, true}),
         {"rook", "poll", "--setup", "--psyche", "--timeout=0",
          "--session-id=", "--pulse-interval=18446744073709551615", "--once", "myid", "wait"}},
        {"an option's value may read as an option",
         top(C::Send{"t", {}, "--reply-to=-x", true}),
         {"rook", "send", "--reply-to=--reply-to=-x", "--deferred", "t"}},
        {"a positional that reads as an option", top(C::Send{"-x", {}, {}, false}), {"rook", "send", "--", "-x"}},
        {"'--' itself as a positional", top(C::Ring{"--", "--"}), {"rook", "ring", "--", "--", "--"}},
        {"'-' and the empty word need no separator", top(C::Setup{"", "-"}), {"rook", "setup", "", "-"}},
        {"an absent optional positional is left out", top(C::Stop{{}, true}), {"rook", "stop", "--all"}},
        {"the option goes before the list",
         top(C::NewAlarm{"s", "600", std::filesystem::path("text"), {"done"}}),
         {"rook", "new-alarm", "--message-file=text", "s", "600", "done"}},
        {"the separator goes after the options",
         top(C::NewAlarm{"s", "600", std::filesystem::path("-f"), {"-m", "--", "x"}}),
         {"rook", "new-alarm", "--message-file=-f", "--", "s", "600", "-m", "--", "x"}},
        {"a path is written as the UTF-8 word it came from, on every system",
         top(C::NewAlarm{"s",
                         "600",
                         argot::path_from_utf8("Stra\xc3\x9f"
                                               "e/\xe6\x9d\xb1\xe4\xba\xac.txt"),
                         {"done"}}),
         {"rook", "new-alarm",
          "--message-file=Stra\xc3\x9f"
          "e/\xe6\x9d\xb1\xe4\xba\xac.txt",
          "s", "600", "done"}},
        {"a list takes later words as they are",
         top(C::NewAlarm{"s", "600", {}, {"done", "--message-file", "text"}}),
         {"rook", "new-alarm", "s", "600", "done", "--message-file", "text"}},
        {"a later list word never asks for the separator",
         live(L::AmendSignoff{"brindle", {"note", "--period", "5"}}),
         {"rook", "live", "amend-signoff", "brindle", "note", "--period", "5"}},
        {"an option with a short name is written long",
         live(L::Signoff{"id", {}, "-m"}),
         {"rook", "live", "signoff", "--message=-m", "id"}},
        {"numbers at their maxima",
         top(C::PsycheWrapper{"self", max64, max32, "sess"}),
         {"rook", "_psyche-wrapper", "self", "18446744073709551615", "4294967295", "sess"}},
        {"a live command without fields", live(L::ListPsyches{}), {"rook", "live", "list-psyches"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The exact words are compared as well as the round trip: a change made alike in writer
        // and parser, such as another option spelling, would still round-trip and shows only here.
        EXPECT_EQ(to_args(c.record), c.args);
        EXPECT_EQ(round_trip_problem(c.record), std::nullopt);
    }
}

TEST(ToArgs, OverloadsAgreeWithCli) {
    const LiveCommands start{L::Start{"waffle", 600}};
    const Commands live_start{C::Live{start}};
    // A bare LiveCommands or Commands must give the whole line from "rook", not just its own tail,
    // so each is compared with the same command wrapped up to Cli.
    EXPECT_EQ(to_args(start), to_args(Cli{live_start}));
    EXPECT_EQ(to_args(live_start), to_args(Cli{live_start}));
    // Agreement alone would also hold if the overloads were wrong in the same way, so one result
    // is pinned to literal words.
    EXPECT_EQ(to_args(start), (Words{"rook", "live", "start", "--period=600", "waffle"}));
}

// Values that the parser could read as something else than text at the place
// where they stand.
const std::string nul = "nul\0inside"s;
const std::string non_ascii = "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac";

// The values are spelled like commands, options, separators or nothing at all, and the numbers
// include 0 and the maximum. Each alternative of both variants needs at least one record here, or
// the counts in the test that walks this list fail; a new command therefore needs an entry too.
std::vector<Cli> tricky_records() {
    using std::filesystem::path;
    // Absent and empty must stay apart: path("") has to come back as an empty path and {} as none,
    // just as the 0 in Revive has to come back as 0. A path also accepts bytes such as
    // \xed\xa0\x80 that the message words of the same command refuse, as the reported cases
    // further down show.
    return {
        top(C::Setup{"-", "--"}),
        top(C::Setup{"help", "live"}),
        top(C::Poll{"--help", "-h", false, true, false, max64, "--session-id", 0, false}),
        top(C::Poll{"", "", true, true, true, 0, "a=b", {}, true}),
        top(C::Send{"live", "help", "-", false}),
        top(C::Send{"--", {}, "", true}),
        top(C::Send{"deliver", "--version", "=", false}),
        top(C::Ring{"ask", {}}),
        top(C::Ring{"-V", "-x=y"}),
        top(C::List{false, true, true}),
        top(C::List{true, false, false}),
        top(C::Whoami{}),
        top(C::Stop{"--all", false}),
        top(C::Stop{"all", true}),
        top(C::CleanupSession{{}}),
        top(C::CleanupSession{"a b \"quoted\" 'single' back\\slash"}),
        top(C::GsdSetup{}),
        top(C::Reboot{"-1"}),
        top(C::Signoff{"id", "--has-psyche"}),
        top(C::Stash{"stash", {}}),
        top(C::Reply{"sender", "-"}),
        top(C::SessionResume{}),
        top(C::PluginSessionStart{}),
        top(C::NewAlarm{"s", "600", path(""), {}}),
        top(C::NewAlarm{"-s", "--", path("--message-file=x"), {"--", "-", ""}}),
        top(C::NewAlarm{"s", "600", {}, {"", "--message-file", "text"}}),
        // Bytes that are not UTF-8: a Unix file name may hold them.
        top(C::NewAlarm{"s", "600", argot::path_from_utf8("a b/\xff\xfe.txt"), {"one"}}),
        // A lone surrogate: a Windows file name may hold one.
        top(C::NewAlarm{"s", "600", argot::path_from_utf8("lone \xed\xa0\x80.txt"), {"one"}}),
        top(C::NewAlarm{"s", "600", argot::path_from_utf8(non_ascii + "/\xf0\x9f\x90\xa6.txt"), {"one"}}),
        top(C::VersionRemind{"1.10.9"}),
        top(C::VersionRemind{non_ascii}),
        top(C::HookSubagentStart{}),
        top(C::HookSubagentStop{}),
        top(C::ListWorking{"\t\n\r"}),
        top(C::PsycheWrapper{"-self", 0, 0, ""}),
        top(C::PsycheWrapper{"self", max64, max32, nul}),
        top(C::SpineWrapper{"_spine-wrapper", "--touch-id"}),
        top(C::TouchWrapper{"", ""}),
        top(C::HookCheck{}),
        top(C::HookIdle{}),
        top(C::HookPrompt{}),
        top(C::Doctor{true}),
        top(C::Doctor{false}),
        top(C::EchoCommune{true, true, "--force", "-", "psyche"}),
        top(C::EchoCommune{false, false, "uuid", "self", "--"}),
        live(L::Start{"--period", max64}),
        live(L::Start{"start", {}}),
        live(L::Stop{{}, false}),
        live(L::Stop{"-a", true}),
        live(L::List{true, false, true}),
        live(L::Commune{"help"}),
        live(L::Commune{{}}),
        live(L::PulseWait{0}),
        live(L::PulseWait{max64}),
        live(L::ListPsyches{}),
        live(L::ContextSave{"s", {}}),
        live(L::ContextSave{"s", {"--", "--", "-"}}),
        live(L::PsycheDownload{"-"}),
        live(L::ClearPsyche{{}}),
        live(L::Revive{"--", 0}),
        live(L::BootSpine{non_ascii}),
        live(L::Signoff{"id", "has_psyche", "done"}),
        live(L::Signoff{"-m", {}, ""}),
        live(L::AmendSignoff{"brindle", {"note", "--period", "5"}}),
        live(L::AmendSignoff{"-b", {"-m"}}),
        live(L::Fork{"a", "-b", 0}),
        live(L::Fork{"fork", "live", {}}),
        live(L::PickSpec{"--resolve"}),
        live(L::PickSpec{{}}),
    };
}

TEST(ToArgs, TrickyRecordsOfEveryCommandRoundTrip) {
    // Sets of variant indices, so several records of one command count once: the two Setup entries
    // add a single index.
    std::set<std::size_t> commands;
    std::set<std::size_t> live_commands;
    for (const Cli& record : tricky_records()) {
        SCOPED_TRACE(show(record));
        // A separate check, since round_trip_problem() asks unrepresentable() only after a
        // mismatch: a record refused wrongly would still round-trip and go unnoticed.
        EXPECT_EQ(unrepresentable(record), std::nullopt);
        EXPECT_EQ(round_trip_problem(record), std::nullopt);
        // Dereferenced without a test because top() and live() set a command in each entry; a
        // Cli{} in the list would break this.
        commands.insert(record.command->value.index());
        // A live record counts in both sets: as C::Live in the outer one and as its own
        // alternative in the inner one.
        if (const auto* group = std::get_if<C::Live>(&record.command->value)) {
            live_commands.insert(group->command.value.index());
        }
    }
    // Indices lie below variant_size_v, so equal sizes mean that no alternative was missed.
    EXPECT_EQ(commands.size(), std::variant_size_v<C::Variant>);
    EXPECT_EQ(live_commands.size(), std::variant_size_v<L::Variant>);
}

// No command line yields these, so none can be written for them; the reason
// names the command and the argument.
TEST(ToArgs, RecordsNoLineYieldsAreReported) {
    struct Case {
        Cli record;
        std::string reason;
    };
    // The conflict needs both leading flags: {true, true, ...} is refused, whereas {true, false,
    // ...} and {false, true, ...} are expected to round-trip in the list above. One bad word is
    // enough to refuse a whole message, as with "ok" followed by \xed\xa0\x80.
    const std::vector<Case> cases = {
        {Cli{}, "rook: given no command, it shows its help"},
        {top(C::List{true, true, false}), "rook list: --offline cannot be given with --all"},
        {live(L::List{true, true, true}), "rook live list: --offline cannot be given with --all"},
        {top(C::Send{"\xff", {}, {}, false}), "rook send: target is not valid UTF-8"},
        {top(C::Poll{"id", "listen", false, false, false, 500, "\xc3", {}, false}),
         "rook poll: --session-id is not valid UTF-8"},
        {top(C::NewAlarm{"s", "600", {}, {"ok", "\xed\xa0\x80"}}), "rook new-alarm: message is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.record));
        EXPECT_EQ(unrepresentable(c.record), c.reason);
        const auto problem = round_trip_problem(c.record);
        // ASSERT, because the dereference below needs a value; a failure leaves the whole test, so
        // the later cases are not run.
        ASSERT_TRUE(problem.has_value());
        // Only the start is compared: after the reason come "; ", the record, the words written
        // and the outcome of the parse.
        EXPECT_TRUE(problem->starts_with(c.reason)) << *problem;
    }
}

}  // namespace
}  // namespace rook::cli
