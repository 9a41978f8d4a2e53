// Every about and help text of rook, word for word, and the help listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "argot/style.hpp"
#include "argot/wrap.hpp"
#include "cli/parse.hpp"

namespace {

using argot::Command;
using rook::cli::ErrorKind;
using Words = std::vector<std::string_view>;

struct Texts {
    Words path;
    bool hidden;
    std::string_view about;
    std::vector<std::pair<std::string_view, std::string_view>> helps{};  // by argument id
};

// clang-format off
const std::vector<Texts> all_texts = {
    {{}, false, "Carrier rook messaging for Claude Code"},
    {{"setup"}, false, "Register a perch (listener inbox)"},
    {{"poll"}, false, "Poll for incoming messages", {
        {"timeout", "TCP accept timeout in milliseconds (default: 500)"},
        {"session_id", "Use this session ID instead of generating one (accepts Claude Code UUID)"},
        {"pulse_interval", "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
                           "message"},
        {"once", "Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default behavior "
                 "is stream mode (long-running, one <EVENT> line per delivery)"}}},
    {{"send"}, false, "Send a message to a target perch (fire-and-forget)", {
        {"reply_to", "Reply to a sender (formerly standalone reply command)"},
        {"deferred", "Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"}}},
    {{"ring"}, false, "Send a message and wait for reply (alias: ask)"},
    {{"list"}, false, "List active perches. Default: shows only online perches. Use --all to include offline, "
                      "--offline for offline-only, --here to filter by current repo (matched via "
                      "info.json.project_history overlap)", {
        {"all", "Include offline perches alongside online ones"},
        {"offline", "Show only offline perches (mutually exclusive with --all)"},
        {"here", "Filter perches by current-cwd repo-name overlap (project_history)"}}},
    {{"whoami"}, false, "Identify which active perch belongs to this session"},
    {{"stop"}, false, "Stop a perch or all perches"},
    {{"cleanup-session"}, false, "Clean up a session"},
    {{"gsd-setup"}, false, "Set up GSD workflow"},
    {{"reboot"}, false, "Reboot an agent"},
    {{"signoff"}, true, "Deprecated: use `live signoff` instead"},
    {{"stash"}, true, "Deprecated: use signoff instead"},
    {{"reply"}, true, "Deprecated: use `send --reply-to` instead"},
    {{"session-resume"}, false, "Resume a session"},
    {{"plugin-session-start"}, false, "Plugin SessionStart hook handler (env var injection + session-resume)"},
    {{"live"}, false, "Live agent subcommands"},
    {{"new-alarm"}, false, "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; "
                           "relocated under $ROOK because the Self listener owns firing. See Phase 18.7)", {
        {"message_file", "Optional path to a file whose contents are used as the alarm body. Takes precedence over "
                         "stdin when set. Positional message args still win over both (MSYS-safe transports, D-14)"}}},
    {{"version-remind"}, false, "Roll the last-seen version sentinel back to <old> so the next Stop hook re-fires "
                                "the version-change prompt. Invoked by Claude when the user picks `Remind me later` "
                                "from the AskUserQuestion. Phase 34 D-08", {
        {"old", "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value from "
                "the <vel-version-changelog> block Claude received \u2014 the subcommand has no way to infer it "
                "otherwise"}}},
    {{"hook-subagent-start"}, true, "Hidden: SubagentStart hook handler (reads stdin JSON)"},
    {{"hook-subagent-stop"}, true, "Hidden: SubagentStop hook handler (reads stdin JSON)"},
    {{"list-working"}, false, "List active working perches"},
    {{"_psyche-wrapper"}, true, "Hidden: Psyche wrapper loop (spawned by live start)"},
    {{"_spine-wrapper"}, true, "Hidden: Spine wrapper loop (spawned by boot-spine)"},
    {{"_touch-wrapper"}, true, "Hidden: Touch health-check loop (spawned by Spine wrapper)"},
    {{"hook-check"}, true, "Hidden: PreToolUse hook handler (reads stdin JSON)"},
    {{"hook-idle"}, true, "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)"},
    {{"hook-prompt"}, true, "Hidden: UserPromptSubmit hook handler (reads stdin JSON)"},
    {{"doctor"}, false, "Run diagnostic checks on rook/vel health", {
        {"fix", "Auto-fix issues (clean stale perches, registry entries)"}}},
    {{"_echo-commune"}, true, "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)", {
        {"force", "Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                  "`ROOK_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                  "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay backward "
                  "compatible"},
        {"forward_to_self", "Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" "
                            "...>` envelope to Self's inbox in addition to the existing Psyche-bundle delivery. "
                            "Defaults to false so cadence + Stop-hook fires stay Psyche-only"}}},
    {{"live", "start"}, false, "Start a live agent"},
    {{"live", "stop"}, false, "Stop a live agent or all live agents"},
    {{"live", "list"}, false, "List live agents. Default: shows only online agents. Use --all to include offline, "
                              "--offline for offline-only, --here to filter by current repo", {
        {"all", "Include offline live agents alongside online ones"},
        {"offline", "Show only offline live agents (mutually exclusive with --all)"},
        {"here", "Filter live agents by current-cwd repo-name overlap (project_history)"}}},
    {{"live", "commune"}, false, "Send a communal update (reads message body from stdin)"},
    {{"live", "pulse-wait"}, false, "Wait for a pulse"},
    {{"live", "list-psyches"}, false, "List psyche processes"},
    {{"live", "context-save"}, false, "Save context for a live agent"},
    {{"live", "psyche-download"}, false, "Download psyche state"},
    {{"live", "clear-psyche"}, false, "Clear psyche state"},
    {{"live", "revive"}, false, "Revive a live agent"},
    {{"live", "boot-spine"}, false, "Start the Spine supervisor"},
    {{"live", "signoff"}, false, "Graceful signoff with INIT_SIGNOFF", {
        {"message", "Optional final commune message bundled with signoff"}}},
    {{"live", "amend-signoff"}, false, "Amend Psyche context after signoff with additional notes"},
    {{"live", "fork"}, false, "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md "
                              "and {src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids "
                              "are validated against id_validate regex", {
        {"src", "Source agent ID \u2014 must have an existing context file in psyches/tracked/"},
        {"new_id", "New agent ID \u2014 must not already have an rookery perch"}}},
    {{"live", "pick-spec"}, false, "Build an AskUserQuestion-ready JSON spec for /vel:live no-arg picker. Without "
                                   "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
                                   "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
                                   "collision state for that name", {
        {"resolve", "Resolve a user-typed agent name against project + rookery state. When set, output kind is "
                    "\"resolve\" instead of auto/pick/prompt-new"}}},
};
// clang-format on

std::string join(const Words& words) {
    std::string out = "rook";
    for (std::string_view w : words) out += " " + std::string(w);
    return out;
}

const Command* find(const Command& root, const Words& path) {
    const Command* at = &root;
    for (std::string_view name : path) {
        const Command* next = nullptr;
        for (const Command* sub : at->subcommands) {
            if (sub->name == name) next = sub;
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return at;
}

std::string help_for(Words words, ErrorKind expected = ErrorKind::DisplayHelp) {
    words.insert(words.begin(), "rook");
    const auto result = rook::cli::parse_cli(std::span<const std::string_view>(words));
    if (result.ok()) return "(parsed)";
    if (result.error().kind != expected) return "(" + result.error().debug() + ")";
    return result.error().message;
}

// Blanks and line breaks as one blank: a text as it reads, however wrapped.
std::string squeeze(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \n", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (!out.empty()) out += ' ';
        out += text.substr(start, end - start);
        at = end;
    }
    return out;
}

std::string wrapped(std::string_view about) {
    return argot::wrap_hanging(about, argot::default_width, argot::default_width, 0);
}

TEST(Texts, EveryCommandAndArgumentAsWritten) {
    const Command root = rook::cli::build_command_tree();
    ASSERT_EQ(all_texts.size(), 1u + 29u + 15u);
    for (const Texts& t : all_texts) {
        SCOPED_TRACE(join(t.path));
        const Command* command = find(root, t.path);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->about, t.about);
        EXPECT_EQ(command->hidden, t.hidden);
        for (const argot::Arg& arg : command->args) {
            const auto it =
                std::find_if(t.helps.begin(), t.helps.end(), [&](const auto& h) { return h.first == arg.id; });
            EXPECT_EQ(arg.help, it == t.helps.end() ? std::string_view() : it->second) << arg.id;
        }
        for (const auto& [id, text] : t.helps) {
            EXPECT_TRUE(
                std::any_of(command->args.begin(), command->args.end(), [&](const auto& a) { return a.id == id; }))
                << "no argument " << id;
        }

        // The help shown, hidden commands included, starts with the about
        // text (long about unset) and carries every help text, wrapped.
        Words ask = t.path;
        ask.push_back("--help");
        const std::string shown = help_for(ask);
        EXPECT_TRUE(shown.starts_with(wrapped(t.about) + "\n")) << shown;
        for (const auto& [id, text] : t.helps) EXPECT_NE(squeeze(shown).find(squeeze(text)), std::string::npos) << id;
    }
}

// The names in the "Commands:" section of a help text, in order.
std::vector<std::string> listed_commands(const std::string& help) {
    std::vector<std::string> names;
    const auto start = help.find("\nCommands:\n");
    if (start == std::string::npos) return names;
    std::size_t at = start + 11;
    while (at < help.size() && help.compare(at, 2, "  ") == 0) {
        const auto name_end = help.find(' ', at + 2);
        // A description wrapped onto further lines starts no entry.
        if (name_end > at + 2) names.push_back(help.substr(at + 2, name_end - at - 2));
        at = help.find('\n', at) + 1;
    }
    return names;
}

TEST(Listing, RootShowsTheSeventeenVisibleCommandsAndHelp) {
    const std::vector<std::string> expected = {
        "setup",     "poll",      "send",           "ring",
        "list",      "whoami",    "stop",           "cleanup-session",
        "gsd-setup", "reboot",    "session-resume", "plugin-session-start",
        "live",      "new-alarm", "version-remind", "list-working",
        "doctor",    "help",
    };
    const std::vector<std::pair<Words, ErrorKind>> asks = {
        {{"--help"}, ErrorKind::DisplayHelp},
        {{"-h"}, ErrorKind::DisplayHelp},
        {{"help"}, ErrorKind::DisplayHelp},
        {{}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
    };
    for (const auto& [words, kind] : asks) {
        SCOPED_TRACE(join(words));
        const std::string help = help_for(words, kind);
        EXPECT_EQ(listed_commands(help), expected) << help;
        EXPECT_NE(help.find("  list-working          List active working perches\n"), std::string::npos);
        EXPECT_EQ(help.find("deliver"), std::string::npos);
        EXPECT_EQ(help.find("Hidden:"), std::string::npos);
        EXPECT_EQ(help.find("Deprecated:"), std::string::npos);
        EXPECT_NE(help.find("-V, --version"), std::string::npos);
    }
}

TEST(Listing, LiveShowsItsFifteenCommandsAndHelp) {
    const std::vector<std::string> expected = {
        "start",           "stop",         "list",   "commune",    "pulse-wait", "list-psyches",  "context-save",
        "psyche-download", "clear-psyche", "revive", "boot-spine", "signoff",    "amend-signoff", "fork",
        "pick-spec",       "help",
    };
    const std::vector<std::pair<Words, ErrorKind>> asks = {
        {{"live", "--help"}, ErrorKind::DisplayHelp},
        {{"live", "-h"}, ErrorKind::DisplayHelp},
        {{"live", "help"}, ErrorKind::DisplayHelp},
        {{"help", "live"}, ErrorKind::DisplayHelp},
        {{"live"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
    };
    for (const auto& [words, kind] : asks) {
        SCOPED_TRACE(join(words));
        const std::string help = help_for(words, kind);
        EXPECT_TRUE(help.starts_with("Live agent subcommands\n\nUsage: rook live <COMMAND>\n")) << help;
        EXPECT_EQ(listed_commands(help), expected) << help;
        EXPECT_EQ(help.find("--version"), std::string::npos);
    }
}

TEST(Listing, HelpOfOneCommandThroughEachRoute) {
    const std::string direct = help_for({"live", "start", "--help"});
    EXPECT_EQ(direct,
              "Start a live agent\n"
              "\n"
              "Usage: rook live start [OPTIONS] <ID>\n"
              "\n"
              "Arguments:\n"
              "  <ID>\n"
              "\n"
              "Options:\n"
              "      --period <PERIOD>\n"
              "  -h, --help             Print help\n");
    EXPECT_EQ(help_for({"live", "help", "start"}), direct);
    EXPECT_EQ(help_for({"help", "live", "start"}), direct);
    EXPECT_EQ(help_for({"live", "start", "waffle", "-h"}), direct);

    EXPECT_EQ(help_for({"help", "deliver"}), help_for({"send", "--help"}));
    const std::string poll = help_for({"poll", "-h"});
    EXPECT_NE(poll.find("Usage: rook poll [OPTIONS] <ID> [MODE]\n"), std::string::npos) << poll;
    EXPECT_NE(poll.find("[default: 500]"), std::string::npos) << poll;
    EXPECT_NE(poll.find("[default: listen]"), std::string::npos) << poll;
    const std::string signoff = help_for({"live", "signoff", "--help"});
    EXPECT_NE(signoff.find("  -m, --message <MESSAGE>  Optional final commune message bundled with signoff\n"),
              std::string::npos)
        << signoff;
    const std::string alarm = help_for({"new-alarm", "--help"});
    EXPECT_NE(alarm.find("Usage: rook new-alarm [OPTIONS] <SELF_ID> <TIME_SPEC> [MESSAGE]...\n"), std::string::npos)
        << alarm;
}

}  // namespace
