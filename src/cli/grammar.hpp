// rook's command line, one description per command, in the order of the
// records' variants, which is the order of the help listing.
#pragma once

#include "argot/records/description.hpp"
#include "argot/records/path_member.hpp"
#include "cli/records.hpp"

namespace rook::cli {
// Inline, so that the engine finds each `describe` by the record's namespace.
inline namespace grammar {

using argot::records::command;
using argot::records::field;
using argot::records::flag;
using argot::records::For;
using argot::records::option;
using argot::records::positional;
using argot::records::subcommands;

// clang-format off

constexpr auto describe(For<Cli>) {
    // The For<Cli> parameter is an unnamed tag: its type alone selects this overload, and no value
    // is read from it. The return type is deduced, so each describe has to be defined before the
    // code that calls it. The version is a plain literal and follows no build setting by itself.
    // Unlike live below, the root does not mark its subcommand as required, which fits a record
    // that can be left without a command.
    return command<Cli>(
        "rook", "Cli", "Carrier rook messaging for Claude Code",
        subcommands(&Cli::command, "command"))
        .with_version("1.10.10")
        .help_when_no_args();
}

// ---- messaging ------------------------------------------------------------

constexpr auto describe(For<Commands::Setup>) {
    // The mode falls back to "listen", so `setup p1` gives id p1 and mode listen. Poll declares
    // the same default separately; a change to one does not reach the other.
    return command<Commands::Setup>(
        "setup", "Setup", "Register a perch (listener inbox)",
        field(&Commands::Setup::id, positional("id")),
        field(&Commands::Setup::mode, positional("mode").with_default("listen")));
}

// With only an id, as in `poll p1`, the mode is "listen" and the timeout is 500. Session id and
// pulse interval have no default here, so their absence has to be handled by whoever reads the
// record.
constexpr auto describe(For<Commands::Poll>) {
    // Defaults are written as text, even for a number such as the timeout. The help text repeats
    // the 500 by hand, so both must change together. The first string of an option is its id,
    // spelled like the member with an underscore; the second is the long name the user types, with
    // a hyphen, as in session_id and `--session-id`.
    return command<Commands::Poll>(
        "poll", "Poll", "Poll for incoming messages",
        field(&Commands::Poll::id, positional("id")),
        field(&Commands::Poll::mode, positional("mode").with_default("listen")),
        field(&Commands::Poll::setup, flag("setup", "setup")),
        field(&Commands::Poll::live, flag("live", "live")),
        field(&Commands::Poll::psyche, flag("psyche", "psyche")),
        field(&Commands::Poll::timeout, option("timeout", "timeout").with_default("500")
            .with_help("TCP accept timeout in milliseconds (default: 500)")),
        field(&Commands::Poll::session_id, option("session_id", "session-id")
            .with_help("Use this session ID instead of generating one (accepts Claude Code UUID)")),
        field(&Commands::Poll::pulse_interval, option("pulse_interval", "pulse-interval")
            .with_help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no message")),
        field(&Commands::Poll::once, flag("once", "once")
            .with_help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default behavior "
                       "is stream mode (long-running, one <EVENT> line per delivery)")));
}

// The alias makes `deliver` a second word for this same command, so both fill one Send record and
// the handler cannot tell them apart from its fields. The option `--reply-to` covers what the
// deprecated reply command below did.
constexpr auto describe(For<Commands::Send>) {
    return command<Commands::Send>(
        "send", "Send", "Send a message to a target perch (fire-and-forget)",
        field(&Commands::Send::target, positional("target")),
        field(&Commands::Send::from, positional("from")),
        field(&Commands::Send::reply_to, option("reply_to", "reply-to")
            .with_help("Reply to a sender (formerly standalone reply command)")),
        field(&Commands::Send::deferred, flag("deferred", "deferred")
            .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence")))
        .alias("deliver");
}

// Takes target and from in the same order as send, but has no option for replying or deferring.
// The alias is also written by hand in the help text, so renaming it means editing both places.
constexpr auto describe(For<Commands::Ring>) {
    return command<Commands::Ring>(
        "ring", "Ring", "Send a message and wait for reply (alias: ask)",
        field(&Commands::Ring::target, positional("target")),
        field(&Commands::Ring::from, positional("from")))
        .alias("ask");
}

// The conflict is chained to the result of field(), outside its parentheses, because it names the
// other field by member pointer rather than by id; a renamed member then fails to compile instead
// of silently losing the rule. So `--all --offline` is refused, while `--here` may join either
// one. The long text is made of adjacent literals that the compiler joins, so each piece needs its
// own space at the seam.
constexpr auto describe(For<Commands::List>) {
    return command<Commands::List>(
        "list", "List",
        "List active perches. Default: shows only online perches. Use --all to include offline, --offline for "
        "offline-only, --here to filter by current repo (matched via info.json.project_history overlap)",
        field(&Commands::List::all, flag("all", "all").with_help("Include offline perches alongside online ones")),
        field(&Commands::List::offline, flag("offline", "offline")
            .with_help("Show only offline perches (mutually exclusive with --all)")).conflicts_with(&Commands::List::all),
        field(&Commands::List::here, flag("here", "here")
            .with_help("Filter perches by current-cwd repo-name overlap (project_history)")));
}

// Has no fields: the session is not named on the command line, so the handler has to find it by
// other means.
constexpr auto describe(For<Commands::Whoami>) {
    return command<Commands::Whoami>(
        "whoami", "Whoami", "Identify which active perch belongs to this session");
}

// ---- lifecycle, session and maintenance -------------------------------------

constexpr auto describe(For<Commands::Stop>) {
    // Nothing here makes the id and `--all` exclude each other, unlike the two flags of list.
    // Which one wins when both are given is for the handler to decide.
    return command<Commands::Stop>(
        "stop", "Stop", "Stop a perch or all perches",
        field(&Commands::Stop::id, positional("id")),
        field(&Commands::Stop::all, flag("all", "all")));
}

// The id of a positional is not typed by the user, so it keeps the member's underscore, while the
// command's own name uses a hyphen.
constexpr auto describe(For<Commands::CleanupSession>) {
    return command<Commands::CleanupSession>(
        "cleanup-session", "CleanupSession", "Clean up a session",
        field(&Commands::CleanupSession::session_id, positional("session_id")));
}

// A command without arguments still needs its description, since its record is one of the choices
// of the Commands group.
constexpr auto describe(For<Commands::GsdSetup>) {
    return command<Commands::GsdSetup>(
        "gsd-setup", "GsdSetup", "Set up GSD workflow");
}

// Names one agent by id and, unlike stop, offers no `--all`.
constexpr auto describe(For<Commands::Reboot>) {
    return command<Commands::Reboot>(
        "reboot", "Reboot", "Reboot an agent",
        field(&Commands::Reboot::id, positional("id")));
}

// Kept so that old callers still parse; hidden takes it out of the help listing but leaves it
// callable. It is a separate record from the signoff of the live group, which takes the same two
// words and adds `--message`.
constexpr auto describe(For<Commands::Signoff>) {
    return command<Commands::Signoff>(
        "signoff", "Signoff", "Deprecated: use `live signoff` instead",
        field(&Commands::Signoff::id, positional("id")),
        field(&Commands::Signoff::has_psyche, positional("has_psyche")))
        .hidden();
}

// Takes the same two words in the same order as signoff above, so an old call differs in the
// command name only.
constexpr auto describe(For<Commands::Stash>) {
    return command<Commands::Stash>(
        "stash", "Stash", "Deprecated: use signoff instead",
        field(&Commands::Stash::id, positional("id")),
        field(&Commands::Stash::has_psyche, positional("has_psyche")))
        .hidden();
}

// The first word is the one being answered and the second is the caller's own id. Swapping the two
// fields would still compile and would reverse the meaning of existing calls.
constexpr auto describe(For<Commands::Reply>) {
    return command<Commands::Reply>(
        "reply", "Reply", "Deprecated: use `send --reply-to` instead",
        field(&Commands::Reply::sender, positional("sender")),
        field(&Commands::Reply::my_id, positional("my_id")))
        .hidden();
}

// Not hidden and without fields, so a caller has nothing to pass beyond the name.
constexpr auto describe(For<Commands::SessionResume>) {
    return command<Commands::SessionResume>(
        "session-resume", "SessionResume", "Resume a session");
}

// By its text this does the work of session-resume and also sets up environment variables. It
// stays visible in the help, unlike the hook handlers further down.
constexpr auto describe(For<Commands::PluginSessionStart>) {
    return command<Commands::PluginSessionStart>(
        "plugin-session-start", "PluginSessionStart",
        "Plugin SessionStart hook handler (env var injection + session-resume)");
}

// The only command here whose field holds a second group instead of an argument: in `live stop
// a1`, the word stop is looked up among LiveCommands, not Commands. That is why stop, list and
// signoff can exist at both levels. A subcommand is required, and a bare `live` shows the help.
constexpr auto describe(For<Commands::Live>) {
    return command<Commands::Live>(
        "live", "Live", "Live agent subcommands",
        subcommands(&Commands::Live::command, "command"))
        .subcommand_required()
        .help_when_no_args();
}

// The trailing message must stay the last positional, because it takes all the words that remain:
// in `new-alarm a1 T check the build`, self_id is a1, time_spec is T and the message is the three
// words after it. The order of words, then file, then stdin stated in the help is not enforced by
// this description; no conflict is declared, so the handler can receive both a file and words and
// has to apply it.
constexpr auto describe(For<Commands::NewAlarm>) {
    return command<Commands::NewAlarm>(
        "new-alarm", "NewAlarm",
        "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; relocated under $ROOK "
        "because the Self listener owns firing. See Phase 18.7)",
        field(&Commands::NewAlarm::self_id, positional("self_id")),
        field(&Commands::NewAlarm::time_spec, positional("time_spec")),
        field(&Commands::NewAlarm::message_file, option("message_file", "message-file")
            .with_help("Optional path to a file whose contents are used as the alarm body. Takes precedence over stdin "
                       "when set. Positional message args still win over both (MSYS-safe transports, D-14)")),
        field(&Commands::NewAlarm::message, positional("message").make_trailing()));
}

constexpr auto describe(For<Commands::VersionRemind>) {
    return command<Commands::VersionRemind>(
        "version-remind", "VersionRemind",
        "Roll the last-seen version sentinel back to <old> so the next Stop hook re-fires the version-change prompt. "
        "Invoked by Claude when the user picks `Remind me later` from the AskUserQuestion. Phase 34 D-08",
        field(&Commands::VersionRemind::old, positional("old")
            .with_help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value "
                       "from the <vel-version-changelog> block Claude received \u2014 the subcommand has no way to infer "
                       "it otherwise")));
}

// ---- hook handlers and spawned loops --------------------------------------

constexpr auto describe(For<Commands::HookSubagentStart>) {
    // Hook handlers get their input as JSON on stdin, so they declare no fields; a new input
    // belongs in the handler's JSON reading, not here.
    return command<Commands::HookSubagentStart>(
        "hook-subagent-start", "HookSubagentStart", "Hidden: SubagentStart hook handler (reads stdin JSON)")
        .hidden();
}

// The counterpart of hook-subagent-start. The command names are what the hook configuration has to
// call, so renaming one breaks its callers without any compile error.
constexpr auto describe(For<Commands::HookSubagentStop>) {
    return command<Commands::HookSubagentStop>(
        "hook-subagent-stop", "HookSubagentStop", "Hidden: SubagentStop hook handler (reads stdin JSON)")
        .hidden();
}

// Stands among hidden commands but is itself visible. Its place follows the order of the variant,
// so it should not be moved to a section that seems to suit it better.
constexpr auto describe(For<Commands::ListWorking>) {
    return command<Commands::ListWorking>(
        "list-working", "ListWorking", "List active working perches",
        field(&Commands::ListWorking::self_id, positional("self_id")));
}

// Four words told apart by position alone: `_psyche-wrapper a1 30 2 s1` gives self_id a1, period
// 30, gen 2 and session_name s1. Whoever spawns the loop must pass them in this order. Period and
// gen are marked as required explicitly. In live start the period is the option `--period`, but
// here it is a bare word.
constexpr auto describe(For<Commands::PsycheWrapper>) {
    return command<Commands::PsycheWrapper>(
        "_psyche-wrapper", "PsycheWrapper", "Hidden: Psyche wrapper loop (spawned by live start)",
        field(&Commands::PsycheWrapper::self_id, positional("self_id")),
        field(&Commands::PsycheWrapper::period, positional("period").make_required()),
        field(&Commands::PsycheWrapper::gen, positional("gen").make_required()),
        field(&Commands::PsycheWrapper::session_name, positional("session_name")))
        .hidden();
}

// The process that spawns this loop must pass the spine's id first and the touch id second. Both
// are plain words, so a swapped pair would not be noticed by the grammar.
constexpr auto describe(For<Commands::SpineWrapper>) {
    return command<Commands::SpineWrapper>(
        "_spine-wrapper", "SpineWrapper", "Hidden: Spine wrapper loop (spawned by boot-spine)",
        field(&Commands::SpineWrapper::spine_id, positional("spine_id")),
        field(&Commands::SpineWrapper::touch_id, positional("touch_id")))
        .hidden();
}

// Uses the same pair in the same order as _spine-wrapper, so the Spine loop can hand on its own
// two words unchanged.
constexpr auto describe(For<Commands::TouchWrapper>) {
    return command<Commands::TouchWrapper>(
        "_touch-wrapper", "TouchWrapper", "Hidden: Touch health-check loop (spawned by Spine wrapper)",
        field(&Commands::TouchWrapper::spine_id, positional("spine_id")),
        field(&Commands::TouchWrapper::touch_id, positional("touch_id")))
        .hidden();
}

// The PreToolUse event arrives on stdin, so stray words on the command line have no field to land
// in.
constexpr auto describe(For<Commands::HookCheck>) {
    return command<Commands::HookCheck>(
        "hook-check", "HookCheck", "Hidden: PreToolUse hook handler (reads stdin JSON)")
        .hidden();
}

// The bar in the text is part of the description: it names the Notification event and its
// idle_prompt kind, not a choice the caller makes.
constexpr auto describe(For<Commands::HookIdle>) {
    return command<Commands::HookIdle>(
        "hook-idle", "HookIdle", "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)")
        .hidden();
}

// Like the other hook handlers, it is hidden from people reading the help but is called by its
// exact name.
constexpr auto describe(For<Commands::HookPrompt>) {
    return command<Commands::HookPrompt>(
        "hook-prompt", "HookPrompt", "Hidden: UserPromptSubmit hook handler (reads stdin JSON)")
        .hidden();
}

// Without `--fix` the flag is false, so changing anything on disk is something the user has to ask
// for through this flag.
constexpr auto describe(For<Commands::Doctor>) {
    return command<Commands::Doctor>(
        "doctor", "Doctor", "Run diagnostic checks on rook/vel health",
        field(&Commands::Doctor::fix, flag("fix", "fix").with_help("Auto-fix issues (clean stale perches, registry entries)")));
}

// The flags are declared before the positionals, but being named they do not take part in the
// positional order: the first bare word is session_uuid, the second self_id, the third psyche_id.
constexpr auto describe(For<Commands::EchoCommune>) {
    // The two flags are independent: force concerns whether the run is let through,
    // forward_to_self where its result goes. Both are false when absent, which callers that pass
    // neither rely on. The help promises that force leaves the recursion guard in place, so code
    // that reads the flag must not use it to skip that guard.
    return command<Commands::EchoCommune>(
        "_echo-commune", "EchoCommune",
        "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)",
        field(&Commands::EchoCommune::force, flag("force", "force")
            .with_help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                       "`ROOK_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                       "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay backward "
                       "compatible")),
        field(&Commands::EchoCommune::forward_to_self, flag("forward_to_self", "forward-to-self")
            .with_help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" ...>` "
                       "envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults to false "
                       "so cadence + Stop-hook fires stay Psyche-only")),
        field(&Commands::EchoCommune::session_uuid, positional("session_uuid")),
        field(&Commands::EchoCommune::self_id, positional("self_id")),
        field(&Commands::EchoCommune::psyche_id, positional("psyche_id")))
        .hidden();
}

// ---- the live group ---------------------------------------------------------

constexpr auto describe(For<LiveCommands::Start>) {
    // No default is declared for the period, so the code behind the command has to settle the
    // value when `--period` is absent. Revive and fork declare the same option.
    return command<LiveCommands::Start>(
        "start", "Start", "Start a live agent",
        field(&LiveCommands::Start::id, positional("id")),
        field(&LiveCommands::Start::period, option("period", "period")));
}

// Shares its name and arguments with the top-level stop, but fills a different record; a field
// added to one does not appear in the other.
constexpr auto describe(For<LiveCommands::Stop>) {
    return command<LiveCommands::Stop>(
        "stop", "Stop", "Stop a live agent or all live agents",
        field(&LiveCommands::Stop::id, positional("id")),
        field(&LiveCommands::Stop::all, flag("all", "all")));
}

// Repeats the flags of the top-level list, including the rule that `--offline` and `--all` exclude
// each other. The conflict must point at the member of this record, LiveCommands::List, not at the
// one of Commands::List.
constexpr auto describe(For<LiveCommands::List>) {
    return command<LiveCommands::List>(
        "list", "List",
        "List live agents. Default: shows only online agents. Use --all to include offline, --offline for "
        "offline-only, --here to filter by current repo",
        field(&LiveCommands::List::all, flag("all", "all").with_help("Include offline live agents alongside online ones")),
        field(&LiveCommands::List::offline, flag("offline", "offline")
            .with_help("Show only offline live agents (mutually exclusive with --all)")).conflicts_with(&LiveCommands::List::all),
        field(&LiveCommands::List::here, flag("here", "here")
            .with_help("Filter live agents by current-cwd repo-name overlap (project_history)")));
}

// Only the sender's id is an argument. The message body comes from stdin, so a caller must supply
// input there.
constexpr auto describe(For<LiveCommands::Commune>) {
    return command<LiveCommands::Commune>(
        "commune", "Commune", "Send a communal update (reads message body from stdin)",
        field(&LiveCommands::Commune::self_id, positional("self_id")));
}

// The number of seconds is explicitly required, so there is no built-in waiting time to fall back
// on.
constexpr auto describe(For<LiveCommands::PulseWait>) {
    return command<LiveCommands::PulseWait>(
        "pulse-wait", "PulseWait", "Wait for a pulse",
        field(&LiveCommands::PulseWait::seconds, positional("seconds").make_required()));
}

// Takes no id: it lists processes as a whole, while the commands next to it work on one agent.
constexpr auto describe(For<LiveCommands::ListPsyches>) {
    return command<LiveCommands::ListPsyches>(
        "list-psyches", "ListPsyches", "List psyche processes");
}

// The summary takes every word after the id, so it needs no quotes: `live context-save a1 tests
// now pass` gives a summary of three words. Any positional added later has to go before it.
constexpr auto describe(For<LiveCommands::ContextSave>) {
    return command<LiveCommands::ContextSave>(
        "context-save", "ContextSave", "Save context for a live agent",
        field(&LiveCommands::ContextSave::self_id, positional("self_id")),
        field(&LiveCommands::ContextSave::summary, positional("summary").make_trailing()));
}

// Identifies the agent by self_id, as commune and context-save do, not by the psyche's own id.
constexpr auto describe(For<LiveCommands::PsycheDownload>) {
    return command<LiveCommands::PsycheDownload>(
        "psyche-download", "PsycheDownload", "Download psyche state",
        field(&LiveCommands::PsycheDownload::self_id, positional("self_id")));
}

// Takes the id and nothing else: there is no confirming flag in the grammar, so a call that parses
// goes straight to the handler.
constexpr auto describe(For<LiveCommands::ClearPsyche>) {
    return command<LiveCommands::ClearPsyche>(
        "clear-psyche", "ClearPsyche", "Clear psyche state",
        field(&LiveCommands::ClearPsyche::self_id, positional("self_id")));
}

// Has the same arguments as start, so a caller can switch between the two by changing one word.
constexpr auto describe(For<LiveCommands::Revive>) {
    return command<LiveCommands::Revive>(
        "revive", "Revive", "Revive a live agent",
        field(&LiveCommands::Revive::id, positional("id")),
        field(&LiveCommands::Revive::period, option("period", "period")));
}

// Takes only the supervisor's id. The second id that _spine-wrapper expects is not an argument
// here and has to be supplied by the code that spawns it.
constexpr auto describe(For<LiveCommands::BootSpine>) {
    return command<LiveCommands::BootSpine>(
        "boot-spine", "BootSpine", "Start the Spine supervisor",
        field(&LiveCommands::BootSpine::id, positional("id")));
}

// The final message is an option, `--message` or `-m`, so it is a single value and a text with
// spaces needs quotes. In amend-signoff the message is trailing words instead.
constexpr auto describe(For<LiveCommands::Signoff>) {
    return command<LiveCommands::Signoff>(
        "signoff", "Signoff", "Graceful signoff with INIT_SIGNOFF",
        field(&LiveCommands::Signoff::id, positional("id")),
        field(&LiveCommands::Signoff::has_psyche, positional("has_psyche")),
        field(&LiveCommands::Signoff::message, option("message", "message").with_short('m')
            .with_help("Optional final commune message bundled with signoff")));
}

// The message is the rest of the line after the id, which is why it must stay the last field.
constexpr auto describe(For<LiveCommands::AmendSignoff>) {
    return command<LiveCommands::AmendSignoff>(
        "amend-signoff", "AmendSignoff", "Amend Psyche context after signoff with additional notes",
        field(&LiveCommands::AmendSignoff::self_id, positional("self_id")),
        field(&LiveCommands::AmendSignoff::message, positional("message").make_trailing()));
}

// The source comes first and the new id second: `live fork a1 a2` copies from a1 and starts a2.
// The description takes both as plain words; the check of the ids, the existing context file and
// the unused perch named in the texts are left to the handler. The braces in the text are literal
// and nothing is filled in.
constexpr auto describe(For<LiveCommands::Fork>) {
    return command<LiveCommands::Fork>(
        "fork", "Fork",
        "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
        "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated against "
        "id_validate regex",
        field(&LiveCommands::Fork::src, positional("src")
            .with_help("Source agent ID \u2014 must have an existing context file in psyches/tracked/")),
        field(&LiveCommands::Fork::new_id, positional("new_id")
            .with_help("New agent ID \u2014 must not already have an rookery perch")),
        field(&LiveCommands::Fork::period, option("period", "period")));
}

// Whether `--resolve` is present decides the kind of output, not just its content: without it the
// spec is auto, pick or prompt-new, and with it the spec is resolve. A reader of the JSON has to
// handle all four. The quotes around resolve in the help are escaped because they are part of the
// text.
constexpr auto describe(For<LiveCommands::PickSpec>) {
    return command<LiveCommands::PickSpec>(
        "pick-spec", "PickSpec",
        "Build an AskUserQuestion-ready JSON spec for /vel:live no-arg picker. Without --resolve, emits an "
        "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits a "
        "`resolve` spec describing cross-repo collision state for that name",
        field(&LiveCommands::PickSpec::resolve, option("resolve", "resolve")
            .with_help("Resolve a user-typed agent name against project + rookery state. When set, output kind is "
                       "\"resolve\" instead of auto/pick/prompt-new")));
}

// clang-format on

}  // namespace grammar
}  // namespace rook::cli
