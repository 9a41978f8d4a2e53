// rook's command line, one entry per command, in declaration order: the order
// of the help listing and of the records' variants.
#pragma once

#include "cli/declare.hpp"
#include "cli/records.hpp"

namespace rook::cli::declare {

using C = Commands;
using L = LiveCommands;

// clang-format off

template <> inline constexpr auto spec<Cli> = command<Cli>(
    "rook", "Cli", "Carrier rook messaging for Claude Code",
    subcommands(&Cli::command, "command"))
    .with_version("1.10.10")
    .help_when_no_args();

// ---- messaging ------------------------------------------------------------

template <> inline constexpr auto spec<C::Setup> = command<C::Setup>(
    "setup", "Setup", "Register a perch (listener inbox)",
    field(&C::Setup::id, positional("id")),
    field(&C::Setup::mode, positional("mode").with_default("listen")));

template <> inline constexpr auto spec<C::Poll> = command<C::Poll>(
    "poll", "Poll", "Poll for incoming messages",
    field(&C::Poll::id, positional("id")),
    field(&C::Poll::mode, positional("mode").with_default("listen")),
    field(&C::Poll::setup, flag("setup", "setup")),
    field(&C::Poll::live, flag("live", "live")),
    field(&C::Poll::psyche, flag("psyche", "psyche")),
    field(&C::Poll::timeout, option("timeout", "timeout").with_default("500")
        .with_help("TCP accept timeout in milliseconds (default: 500)")),
    field(&C::Poll::session_id, option("session_id", "session-id")
        .with_help("Use this session ID instead of generating one (accepts Claude Code UUID)")),
    field(&C::Poll::pulse_interval, option("pulse_interval", "pulse-interval")
        .with_help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no message")),
    field(&C::Poll::once, flag("once", "once")
        .with_help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default behavior "
                   "is stream mode (long-running, one <EVENT> line per delivery)")));

template <> inline constexpr auto spec<C::Send> = command<C::Send>(
    "send", "Send", "Send a message to a target perch (fire-and-forget)",
    field(&C::Send::target, positional("target")),
    field(&C::Send::from, positional("from")),
    field(&C::Send::reply_to, option("reply_to", "reply-to")
        .with_help("Reply to a sender (formerly standalone reply command)")),
    field(&C::Send::deferred, flag("deferred", "deferred")
        .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence")))
    .alias("deliver");

template <> inline constexpr auto spec<C::Ring> = command<C::Ring>(
    "ring", "Ring", "Send a message and wait for reply (alias: ask)",
    field(&C::Ring::target, positional("target")),
    field(&C::Ring::from, positional("from")))
    .alias("ask");

template <> inline constexpr auto spec<C::List> = command<C::List>(
    "list", "List",
    "List active perches. Default: shows only online perches. Use --all to include offline, --offline for "
    "offline-only, --here to filter by current repo (matched via info.json.project_history overlap)",
    field(&C::List::all, flag("all", "all").with_help("Include offline perches alongside online ones")),
    field(&C::List::offline, flag("offline", "offline").conflicts_with("all")
        .with_help("Show only offline perches (mutually exclusive with --all)")),
    field(&C::List::here, flag("here", "here")
        .with_help("Filter perches by current-cwd repo-name overlap (project_history)")));

template <> inline constexpr auto spec<C::Whoami> = command<C::Whoami>(
    "whoami", "Whoami", "Identify which active perch belongs to this session");

// ---- lifecycle, session and maintenance -------------------------------------

template <> inline constexpr auto spec<C::Stop> = command<C::Stop>(
    "stop", "Stop", "Stop a perch or all perches",
    field(&C::Stop::id, positional("id")),
    field(&C::Stop::all, flag("all", "all")));

template <> inline constexpr auto spec<C::CleanupSession> = command<C::CleanupSession>(
    "cleanup-session", "CleanupSession", "Clean up a session",
    field(&C::CleanupSession::session_id, positional("session_id")));

template <> inline constexpr auto spec<C::GsdSetup> = command<C::GsdSetup>(
    "gsd-setup", "GsdSetup", "Set up GSD workflow");

template <> inline constexpr auto spec<C::Reboot> = command<C::Reboot>(
    "reboot", "Reboot", "Reboot an agent",
    field(&C::Reboot::id, positional("id")));

template <> inline constexpr auto spec<C::Signoff> = command<C::Signoff>(
    "signoff", "Signoff", "Deprecated: use `live signoff` instead",
    field(&C::Signoff::id, positional("id")),
    field(&C::Signoff::has_psyche, positional("has_psyche")))
    .hidden();

template <> inline constexpr auto spec<C::Stash> = command<C::Stash>(
    "stash", "Stash", "Deprecated: use signoff instead",
    field(&C::Stash::id, positional("id")),
    field(&C::Stash::has_psyche, positional("has_psyche")))
    .hidden();

template <> inline constexpr auto spec<C::Reply> = command<C::Reply>(
    "reply", "Reply", "Deprecated: use `send --reply-to` instead",
    field(&C::Reply::sender, positional("sender")),
    field(&C::Reply::my_id, positional("my_id")))
    .hidden();

template <> inline constexpr auto spec<C::SessionResume> = command<C::SessionResume>(
    "session-resume", "SessionResume", "Resume a session");

template <> inline constexpr auto spec<C::PluginSessionStart> = command<C::PluginSessionStart>(
    "plugin-session-start", "PluginSessionStart",
    "Plugin SessionStart hook handler (env var injection + session-resume)");

template <> inline constexpr auto spec<C::Live> = command<C::Live>(
    "live", "Live", "Live agent subcommands",
    subcommands(&C::Live::command, "command"))
    .subcommand_required()
    .help_when_no_args();

template <> inline constexpr auto spec<C::NewAlarm> = command<C::NewAlarm>(
    "new-alarm", "NewAlarm",
    "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; relocated under $ROOK "
    "because the Self listener owns firing. See Phase 18.7)",
    field(&C::NewAlarm::self_id, positional("self_id")),
    field(&C::NewAlarm::time_spec, positional("time_spec")),
    field(&C::NewAlarm::message_file, option("message_file", "message-file")
        .with_help("Optional path to a file whose contents are used as the alarm body. Takes precedence over stdin "
                   "when set. Positional message args still win over both (MSYS-safe transports, D-14)")),
    field(&C::NewAlarm::message, positional("message").make_trailing()));

template <> inline constexpr auto spec<C::VersionRemind> = command<C::VersionRemind>(
    "version-remind", "VersionRemind",
    "Roll the last-seen version sentinel back to <old> so the next Stop hook re-fires the version-change prompt. "
    "Invoked by Claude when the user picks `Remind me later` from the AskUserQuestion. Phase 34 D-08",
    field(&C::VersionRemind::old, positional("old")
        .with_help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value "
                   "from the <vel-version-changelog> block Claude received \u2014 the subcommand has no way to infer "
                   "it otherwise")));

// ---- hook handlers and spawned loops --------------------------------------

template <> inline constexpr auto spec<C::HookSubagentStart> = command<C::HookSubagentStart>(
    "hook-subagent-start", "HookSubagentStart", "Hidden: SubagentStart hook handler (reads stdin JSON)")
    .hidden();

template <> inline constexpr auto spec<C::HookSubagentStop> = command<C::HookSubagentStop>(
    "hook-subagent-stop", "HookSubagentStop", "Hidden: SubagentStop hook handler (reads stdin JSON)")
    .hidden();

template <> inline constexpr auto spec<C::ListWorking> = command<C::ListWorking>(
    "list-working", "ListWorking", "List active working perches",
    field(&C::ListWorking::self_id, positional("self_id")));

template <> inline constexpr auto spec<C::PsycheWrapper> = command<C::PsycheWrapper>(
    "_psyche-wrapper", "PsycheWrapper", "Hidden: Psyche wrapper loop (spawned by live start)",
    field(&C::PsycheWrapper::self_id, positional("self_id")),
    field(&C::PsycheWrapper::period, positional("period")),
    field(&C::PsycheWrapper::gen, positional("gen")),
    field(&C::PsycheWrapper::session_name, positional("session_name")))
    .hidden();

template <> inline constexpr auto spec<C::SpineWrapper> = command<C::SpineWrapper>(
    "_spine-wrapper", "SpineWrapper", "Hidden: Spine wrapper loop (spawned by boot-spine)",
    field(&C::SpineWrapper::spine_id, positional("spine_id")),
    field(&C::SpineWrapper::touch_id, positional("touch_id")))
    .hidden();

template <> inline constexpr auto spec<C::TouchWrapper> = command<C::TouchWrapper>(
    "_touch-wrapper", "TouchWrapper", "Hidden: Touch health-check loop (spawned by Spine wrapper)",
    field(&C::TouchWrapper::spine_id, positional("spine_id")),
    field(&C::TouchWrapper::touch_id, positional("touch_id")))
    .hidden();

template <> inline constexpr auto spec<C::HookCheck> = command<C::HookCheck>(
    "hook-check", "HookCheck", "Hidden: PreToolUse hook handler (reads stdin JSON)")
    .hidden();

template <> inline constexpr auto spec<C::HookIdle> = command<C::HookIdle>(
    "hook-idle", "HookIdle", "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)")
    .hidden();

template <> inline constexpr auto spec<C::HookPrompt> = command<C::HookPrompt>(
    "hook-prompt", "HookPrompt", "Hidden: UserPromptSubmit hook handler (reads stdin JSON)")
    .hidden();

template <> inline constexpr auto spec<C::Doctor> = command<C::Doctor>(
    "doctor", "Doctor", "Run diagnostic checks on rook/vel health",
    field(&C::Doctor::fix, flag("fix", "fix").with_help("Auto-fix issues (clean stale perches, registry entries)")));

template <> inline constexpr auto spec<C::EchoCommune> = command<C::EchoCommune>(
    "_echo-commune", "EchoCommune",
    "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)",
    field(&C::EchoCommune::force, flag("force", "force")
        .with_help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                   "`ROOK_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                   "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay backward "
                   "compatible")),
    field(&C::EchoCommune::forward_to_self, flag("forward_to_self", "forward-to-self")
        .with_help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" ...>` "
                   "envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults to false "
                   "so cadence + Stop-hook fires stay Psyche-only")),
    field(&C::EchoCommune::session_uuid, positional("session_uuid")),
    field(&C::EchoCommune::self_id, positional("self_id")),
    field(&C::EchoCommune::psyche_id, positional("psyche_id")))
    .hidden();

// ---- the live group ---------------------------------------------------------

template <> inline constexpr auto spec<L::Start> = command<L::Start>(
    "start", "Start", "Start a live agent",
    field(&L::Start::id, positional("id")),
    field(&L::Start::period, option("period", "period")));

template <> inline constexpr auto spec<L::Stop> = command<L::Stop>(
    "stop", "Stop", "Stop a live agent or all live agents",
    field(&L::Stop::id, positional("id")),
    field(&L::Stop::all, flag("all", "all")));

template <> inline constexpr auto spec<L::List> = command<L::List>(
    "list", "List",
    "List live agents. Default: shows only online agents. Use --all to include offline, --offline for "
    "offline-only, --here to filter by current repo",
    field(&L::List::all, flag("all", "all").with_help("Include offline live agents alongside online ones")),
    field(&L::List::offline, flag("offline", "offline").conflicts_with("all")
        .with_help("Show only offline live agents (mutually exclusive with --all)")),
    field(&L::List::here, flag("here", "here")
        .with_help("Filter live agents by current-cwd repo-name overlap (project_history)")));

template <> inline constexpr auto spec<L::Commune> = command<L::Commune>(
    "commune", "Commune", "Send a communal update (reads message body from stdin)",
    field(&L::Commune::self_id, positional("self_id")));

template <> inline constexpr auto spec<L::PulseWait> = command<L::PulseWait>(
    "pulse-wait", "PulseWait", "Wait for a pulse",
    field(&L::PulseWait::seconds, positional("seconds")));

template <> inline constexpr auto spec<L::ListPsyches> = command<L::ListPsyches>(
    "list-psyches", "ListPsyches", "List psyche processes");

template <> inline constexpr auto spec<L::ContextSave> = command<L::ContextSave>(
    "context-save", "ContextSave", "Save context for a live agent",
    field(&L::ContextSave::self_id, positional("self_id")),
    field(&L::ContextSave::summary, positional("summary").make_trailing()));

template <> inline constexpr auto spec<L::PsycheDownload> = command<L::PsycheDownload>(
    "psyche-download", "PsycheDownload", "Download psyche state",
    field(&L::PsycheDownload::self_id, positional("self_id")));

template <> inline constexpr auto spec<L::ClearPsyche> = command<L::ClearPsyche>(
    "clear-psyche", "ClearPsyche", "Clear psyche state",
    field(&L::ClearPsyche::self_id, positional("self_id")));

template <> inline constexpr auto spec<L::Revive> = command<L::Revive>(
    "revive", "Revive", "Revive a live agent",
    field(&L::Revive::id, positional("id")),
    field(&L::Revive::period, option("period", "period")));

template <> inline constexpr auto spec<L::BootSpine> = command<L::BootSpine>(
    "boot-spine", "BootSpine", "Start the Spine supervisor",
    field(&L::BootSpine::id, positional("id")));

template <> inline constexpr auto spec<L::Signoff> = command<L::Signoff>(
    "signoff", "Signoff", "Graceful signoff with INIT_SIGNOFF",
    field(&L::Signoff::id, positional("id")),
    field(&L::Signoff::has_psyche, positional("has_psyche")),
    field(&L::Signoff::message, option("message", "message").with_short('m')
        .with_help("Optional final commune message bundled with signoff")));

template <> inline constexpr auto spec<L::AmendSignoff> = command<L::AmendSignoff>(
    "amend-signoff", "AmendSignoff", "Amend Psyche context after signoff with additional notes",
    field(&L::AmendSignoff::self_id, positional("self_id")),
    field(&L::AmendSignoff::message, positional("message").make_trailing()));

template <> inline constexpr auto spec<L::Fork> = command<L::Fork>(
    "fork", "Fork",
    "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
    "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated against "
    "id_validate regex",
    field(&L::Fork::src, positional("src")
        .with_help("Source agent ID \u2014 must have an existing context file in psyches/tracked/")),
    field(&L::Fork::new_id, positional("new_id")
        .with_help("New agent ID \u2014 must not already have an rookery perch")),
    field(&L::Fork::period, option("period", "period")));

template <> inline constexpr auto spec<L::PickSpec> = command<L::PickSpec>(
    "pick-spec", "PickSpec",
    "Build an AskUserQuestion-ready JSON spec for /vel:live no-arg picker. Without --resolve, emits an "
    "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits a "
    "`resolve` spec describing cross-repo collision state for that name",
    field(&L::PickSpec::resolve, option("resolve", "resolve")
        .with_help("Resolve a user-typed agent name against project + rookery state. When set, output kind is "
                   "\"resolve\" instead of auto/pick/prompt-new")));

// clang-format on

}  // namespace rook::cli::declare
