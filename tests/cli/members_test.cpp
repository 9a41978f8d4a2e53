// Each argument lands in its own member. Renderings and round trips are
// derived from the same wiring as the parse, so two members of one type
// crossed in a description would pass them unseen; here every argument is
// given alone with a value of its own and the record is compared member by
// member with one built by name.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

// The expected records name only the members a line sets; the rest keep
// their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using rook::cli::Cli;
using rook::cli::Commands;
using rook::cli::LiveCommands;
using Words = std::vector<std::string_view>;

// Wraps a top-level command as the parser's record does, so the rows below can be written as the
// bare command with its members named.
Commands top(Commands::Variant command) {
    return Commands{std::move(command)};
}
// A live command sits two levels down: the command goes into LiveCommands, that into
// Commands::Live, and that into Commands. Comparing with the parsed record therefore checks the
// nesting as well as the members.
Commands live(LiveCommands::Variant command) {
    return Commands{Commands::Live{LiveCommands{std::move(command)}}};
}

// One command line and the full record it must give. Each row uses values that tell its arguments
// apart, such as 11 for period and 22 for gen, so two crossed members of one type make the records
// differ. Flags are set one at a time for the same reason: if "--all" and "--offline" were
// crossed, the row for "--all" would come back with offline set.
struct Landing {
    Words words;  // after "rook"
    // Must state the values the parser fills in by itself as well as those on the line. "poll I"
    // expects mode "listen" and timeout 500, though neither was typed. Members left out keep the
    // struct's own defaults, and the comparison covers them too, so an argument that also touched
    // a second member would fail.
    Commands expected;
};

// clang-format off
const std::vector<Landing> landings = {
    {{"setup", "I"}, top(Commands::Setup{.id = "I", .mode = "listen"})},
    {{"setup", "I", "M"}, top(Commands::Setup{.id = "I", .mode = "M"})},
    {{"poll", "I"}, top(Commands::Poll{.id = "I", .mode = "listen", .timeout = 500})},
    {{"poll", "I", "M"}, top(Commands::Poll{.id = "I", .mode = "M", .timeout = 500})},
    {{"poll", "I", "--setup"}, top(Commands::Poll{.id = "I", .mode = "listen", .setup = true, .timeout = 500})},
    {{"poll", "I", "--live"}, top(Commands::Poll{.id = "I", .mode = "listen", .live = true, .timeout = 500})},
    {{"poll", "I", "--psyche"}, top(Commands::Poll{.id = "I", .mode = "listen", .psyche = true, .timeout = 500})},
    {{"poll", "I", "--timeout", "7"}, top(Commands::Poll{.id = "I", .mode = "listen", .timeout = 7})},
    {{"poll", "I", "--session-id", "S"},
     top(Commands::Poll{.id = "I", .mode = "listen", .timeout = 500, .session_id = "S"})},
    {{"poll", "I", "--pulse-interval", "9"},
     top(Commands::Poll{.id = "I", .mode = "listen", .timeout = 500, .pulse_interval = 9})},
    {{"poll", "I", "--once"}, top(Commands::Poll{.id = "I", .mode = "listen", .timeout = 500, .once = true})},
    {{"send", "T"}, top(Commands::Send{.target = "T"})},
    {{"send", "T", "F"}, top(Commands::Send{.target = "T", .from = "F"})},
    {{"send", "T", "--reply-to", "R"}, top(Commands::Send{.target = "T", .reply_to = "R"})},
    {{"send", "T", "--deferred"}, top(Commands::Send{.target = "T", .deferred = true})},
    {{"ring", "T"}, top(Commands::Ring{.target = "T"})},
    {{"ring", "T", "F"}, top(Commands::Ring{.target = "T", .from = "F"})},
    {{"list", "--all"}, top(Commands::List{.all = true})},
    {{"list", "--offline"}, top(Commands::List{.offline = true})},
    {{"list", "--here"}, top(Commands::List{.here = true})},
    {{"whoami"}, top(Commands::Whoami{})},
    {{"stop", "I"}, top(Commands::Stop{.id = "I"})},
    {{"stop", "--all"}, top(Commands::Stop{.all = true})},
    {{"cleanup-session", "S"}, top(Commands::CleanupSession{.session_id = "S"})},
    {{"gsd-setup"}, top(Commands::GsdSetup{})},
    {{"reboot", "I"}, top(Commands::Reboot{.id = "I"})},
    {{"signoff", "I"}, top(Commands::Signoff{.id = "I"})},
    {{"signoff", "I", "P"}, top(Commands::Signoff{.id = "I", .has_psyche = "P"})},
    {{"stash", "I"}, top(Commands::Stash{.id = "I"})},
    {{"stash", "I", "P"}, top(Commands::Stash{.id = "I", .has_psyche = "P"})},
    {{"reply", "S"}, top(Commands::Reply{.sender = "S"})},
    {{"reply", "S", "M"}, top(Commands::Reply{.sender = "S", .my_id = "M"})},
    {{"session-resume"}, top(Commands::SessionResume{})},
    {{"plugin-session-start"}, top(Commands::PluginSessionStart{})},
    {{"new-alarm", "S", "T"}, top(Commands::NewAlarm{.self_id = "S", .time_spec = "T"})},
    {{"new-alarm", "S", "T", "--message-file", "F"},
     top(Commands::NewAlarm{.self_id = "S", .time_spec = "T", .message_file = "F"})},
    {{"new-alarm", "S", "T", "M", "N"}, top(Commands::NewAlarm{.self_id = "S", .time_spec = "T", .message = {"M", "N"}})},
    {{"version-remind", "O"}, top(Commands::VersionRemind{.old = "O"})},
    {{"hook-subagent-start"}, top(Commands::HookSubagentStart{})},
    {{"hook-subagent-stop"}, top(Commands::HookSubagentStop{})},
    {{"list-working", "S"}, top(Commands::ListWorking{.self_id = "S"})},
    {{"_psyche-wrapper", "S", "11", "22", "N"},
     top(Commands::PsycheWrapper{.self_id = "S", .period = 11, .gen = 22, .session_name = "N"})},
    {{"_spine-wrapper", "S", "T"}, top(Commands::SpineWrapper{.spine_id = "S", .touch_id = "T"})},
    {{"_touch-wrapper", "S", "T"}, top(Commands::TouchWrapper{.spine_id = "S", .touch_id = "T"})},
    {{"hook-check"}, top(Commands::HookCheck{})},
    {{"hook-idle"}, top(Commands::HookIdle{})},
    {{"hook-prompt"}, top(Commands::HookPrompt{})},
    {{"doctor", "--fix"}, top(Commands::Doctor{.fix = true})},
    {{"_echo-commune", "U", "S", "P"},
     top(Commands::EchoCommune{.session_uuid = "U", .self_id = "S", .psyche_id = "P"})},
    {{"_echo-commune", "--force", "U", "S", "P"},
     top(Commands::EchoCommune{.force = true, .session_uuid = "U", .self_id = "S", .psyche_id = "P"})},
    {{"_echo-commune", "--forward-to-self", "U", "S", "P"},
     top(Commands::EchoCommune{.forward_to_self = true, .session_uuid = "U", .self_id = "S", .psyche_id = "P"})},

    {{"live", "start", "I"}, live(LiveCommands::Start{.id = "I"})},
    {{"live", "start", "I", "--period", "7"}, live(LiveCommands::Start{.id = "I", .period = 7})},
    {{"live", "stop", "I"}, live(LiveCommands::Stop{.id = "I"})},
    {{"live", "stop", "--all"}, live(LiveCommands::Stop{.all = true})},
    {{"live", "list", "--all"}, live(LiveCommands::List{.all = true})},
    {{"live", "list", "--offline"}, live(LiveCommands::List{.offline = true})},
    {{"live", "list", "--here"}, live(LiveCommands::List{.here = true})},
    {{"live", "commune", "S"}, live(LiveCommands::Commune{.self_id = "S"})},
    {{"live", "pulse-wait", "7"}, live(LiveCommands::PulseWait{.seconds = 7})},
    {{"live", "list-psyches"}, live(LiveCommands::ListPsyches{})},
    {{"live", "context-save", "S", "M", "N"}, live(LiveCommands::ContextSave{.self_id = "S", .summary = {"M", "N"}})},
    {{"live", "psyche-download", "S"}, live(LiveCommands::PsycheDownload{.self_id = "S"})},
    {{"live", "clear-psyche", "S"}, live(LiveCommands::ClearPsyche{.self_id = "S"})},
    {{"live", "revive", "I"}, live(LiveCommands::Revive{.id = "I"})},
    {{"live", "revive", "I", "--period", "7"}, live(LiveCommands::Revive{.id = "I", .period = 7})},
    {{"live", "boot-spine", "I"}, live(LiveCommands::BootSpine{.id = "I"})},
    {{"live", "signoff", "I"}, live(LiveCommands::Signoff{.id = "I"})},
    {{"live", "signoff", "I", "P"}, live(LiveCommands::Signoff{.id = "I", .has_psyche = "P"})},
    {{"live", "signoff", "I", "-m", "M"}, live(LiveCommands::Signoff{.id = "I", .message = "M"})},
    {{"live", "amend-signoff", "S", "M", "N"}, live(LiveCommands::AmendSignoff{.self_id = "S", .message = {"M", "N"}})},
    {{"live", "fork", "S", "N"}, live(LiveCommands::Fork{.src = "S", .new_id = "N"})},
    {{"live", "fork", "S", "N", "--period", "7"}, live(LiveCommands::Fork{.src = "S", .new_id = "N", .period = 7})},
    {{"live", "pick-spec", "--resolve", "R"}, live(LiveCommands::PickSpec{.resolve = "R"})},
};
// clang-format on

TEST(Members, EachArgumentLandsInItsOwnMember) {
    for (const Landing& landing : landings) {
        // A new argument list for each row, so nothing carries over from the row before. The views
        // point at string literals, or at text owned by the table, which outlives the loop.
        Words argv{"rook"};
        argv.insert(argv.end(), landing.words.begin(), landing.words.end());
        const auto parsed = rook::cli::parse_cli(std::span<const std::string_view>(argv));
        // The trace shows the expected record, not the typed words, so a failing row can be
        // recognised even when the parse gave no record at all.
        SCOPED_TRACE(rook::cli::debug(landing.expected));
        // A failed assertion leaves the whole test, so the rows after it are not tried. A record
        // that merely differs is reported further down without stopping, and one run can list
        // several of those.
        ASSERT_TRUE(parsed.ok()) << parsed.error().debug();
        // The command is optional in the parsed result and has to be present before it is
        // dereferenced below.
        ASSERT_TRUE(parsed.value().command.has_value());
        // Compared member by member; the rendering only explains a failure.
        EXPECT_TRUE(*parsed.value().command == landing.expected) << rook::cli::debug(*parsed.value().command);
    }
}

// Guards the table itself, not the parser: a command added to either variant without a row here
// fails this test. It reads only the expected records; the test above is what ties them to real
// parses. Commands are counted, not arguments, so a new option needs its row added by hand.
TEST(Members, TheTableReachesEveryCommand) {
    // Sets, because many rows share a command: the "poll" rows all give the same index, which
    // counts once.
    std::set<std::size_t> top_level;
    std::set<std::size_t> live_level;
    for (const Landing& landing : landings) {
        top_level.insert(landing.expected.value.index());
        // Every live row has the same top-level index, so the first set cannot tell "live start"
        // from "live stop". Looking inside the group gives the second index. For any other command
        // get_if returns null and the row adds nothing here.
        if (const auto* group = std::get_if<Commands::Live>(&landing.expected.value)) {
            live_level.insert(group->command.value.index());
        }
    }
    // A variant of n alternatives has the indexes 0 to n - 1, so n different indexes in the set
    // mean that each alternative occurs in at least one row.
    EXPECT_EQ(top_level.size(), std::variant_size_v<Commands::Variant>);
    // The same count one level down. Live commands are not alternatives of the outer variant, so
    // without this a missing live row would leave the first count unchanged.
    EXPECT_EQ(live_level.size(), std::variant_size_v<LiveCommands::Variant>);
}

}  // namespace
