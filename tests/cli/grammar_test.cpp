// rook's command lines as a user types them: the record each accepted line
// yields, shown by its debug rendering, and the kind of each rejection.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "argot/text/text.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"

namespace {

using rook::cli::Cli;
using rook::cli::Commands;
using rook::cli::debug;
using rook::cli::ErrorKind;
using rook::cli::parse_cli;
using Words = std::vector<std::string_view>;

// Puts the program name in front of the given words, so the tables list only what follows it. An
// empty list becomes the one-word line rook, which is how the root tests reach the case with no
// command at all.
rook::cli::Result<Cli> parse(const Words& words) {
    Words argv{"rook"};
    argv.insert(argv.end(), words.begin(), words.end());
    // The span covers argv, a local vector that is gone once this returns, so the returned result
    // must not keep that span. The views inside it still point at the caller's text.
    return parse_cli(std::span<const std::string_view>(argv));
}

// Builds the text that names a case when an assertion fails. Words go through lossy_utf8 because
// some cases carry bytes that are not UTF-8, such as a lone \xFF or an encoded surrogate.
std::string join(const Words& words) {
    std::string out;
    // The separator depends on the text built so far and not on the position, so no space leads
    // the line. For setup followed by an empty word the result is "setup " with a trailing space,
    // the only trace the empty word leaves.
    for (std::string_view w : words) out += (out.empty() ? "" : " ") + argot::lossy_utf8(w);
    return out;
}

// One table row: the words after the program name and the exact debug text of the command they
// yield. Both hold views and own no characters, which works because the rows are written with
// string literals that live as long as the program.
struct Accepted {
    Words words;
    std::string_view rendering;
};

// Runs a table of lines that must parse. A line that is refused, or that yields no command, ends
// the table at that row, because ASSERT returns from this helper; a wrong rendering is only
// recorded and the next row still runs. The return type has to stay void for ASSERT to compile
// here.
void expect_accepted(const std::vector<Accepted>& cases) {
    for (const Accepted& c : cases) {
        // The rows share the same assertion lines, so without this trace a failure would not tell
        // which command line caused it.
        SCOPED_TRACE(join(c.words));
        const auto result = parse(c.words);
        // The streamed text is evaluated only when the assertion fails, so error() is asked for
        // only on a result that holds one.
        ASSERT_TRUE(result.ok()) << result.error().debug();
        // Must come before the rendering below, which dereferences the optional command.
        ASSERT_TRUE(result.value().command.has_value());
        // Comparing the whole rendering checks fields the line did not mention too. A changed
        // default, say a poll timeout other than 500, fails here just as a misread word does.
        EXPECT_EQ(debug(*result.value().command), c.rendering);
    }
}

// One table row for a line that must not parse: the words and the kind of error expected. Message
// texts are not part of the row; the few that matter are checked in separate tests below.
struct Rejected {
    Words words;
    ErrorKind kind;
};

// The counterpart of expect_accepted. A line that parses after all ends the table and prints the
// record it gave, while a wrong kind is recorded and the following rows still run.
void expect_rejected(const std::vector<Rejected>& cases) {
    for (const Rejected& c : cases) {
        SCOPED_TRACE(join(c.words));
        const auto result = parse(c.words);
        ASSERT_FALSE(result.ok()) << debug(result.value());
        // The kinds are compared by name so that a mismatch prints two readable words; the
        // streamed debug text adds the details of the error that came instead.
        EXPECT_EQ(argot::kind_name(result.error().kind), argot::kind_name(c.kind)) << result.error().debug();
    }
}

// ---- messaging ----------------------------------------------------------------

TEST(Messaging, AcceptedLines) {
    // Options may stand before, between or after the positional words, and a value may follow a
    // space or an equals sign. Left out, mode is "listen" and timeout is 500, while pulse_interval
    // stays None. 18446744073709551615 is 2^64 - 1, the largest number a 64-bit unsigned field
    // holds. The lines with deliver and ask render as Send and Ring: an alias leaves no trace in
    // the record. The flag --here goes with either --offline or --all.
    expect_accepted({
        {{"setup", "testid"}, R"(Setup { id: "testid", mode: "listen" })"},
        {{"setup", "testid", "wait"}, R"(Setup { id: "testid", mode: "wait" })"},
        {{"poll", "myid"},
         R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, )"
         R"(session_id: None, pulse_interval: None, once: false })"},
        {{"poll", "myid", "listen", "--setup", "--live", "--psyche"},
         R"(Poll { id: "myid", mode: "listen", setup: true, live: true, psyche: true, timeout: 500, )"
         R"(session_id: None, pulse_interval: None, once: false })"},
        {{"poll", "--once", "--timeout", "0", "--psyche", "myid", "wait"},
         R"(Poll { id: "myid", mode: "wait", setup: false, live: false, psyche: true, timeout: 0, )"
         R"(session_id: None, pulse_interval: None, once: true })"},
        {{"poll", "myid", "--session-id", "abc-123-uuid"},
         R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, )"
         R"(session_id: Some("abc-123-uuid"), pulse_interval: None, once: false })"},
        {{"poll", "myid", "--pulse-interval", "30", "--timeout=18446744073709551615"},
         R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, )"
         R"(timeout: 18446744073709551615, session_id: None, pulse_interval: Some(30), once: false })"},
        {{"send", "target"}, R"(Send { target: "target", from: None, reply_to: None, deferred: false })"},
        {{"send", "target", "from", "--deferred"},
         R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: true })"},
        {{"send", "target", "--reply-to", "myid"},
         R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
        {{"deliver", "target"}, R"(Send { target: "target", from: None, reply_to: None, deferred: false })"},
        {{"ring", "target"}, R"(Ring { target: "target", from: None })"},
        {{"ask", "target", "from"}, R"(Ring { target: "target", from: Some("from") })"},
        {{"list"}, "List { all: false, offline: false, here: false }"},
        {{"list", "--offline", "--here"}, "List { all: false, offline: true, here: true }"},
        {{"list", "--here", "--all"}, "List { all: true, offline: false, here: true }"},
        {{"whoami"}, "Whoami"},
        {{"reply", "sender"}, R"(Reply { sender: "sender", my_id: None })"},
        {{"reply", "sender", "me"}, R"(Reply { sender: "sender", my_id: Some("me") })"},
    });
}

TEST(Messaging, RejectedLines) {
    // How a bad number is written decides its kind. In --timeout -1 the second word starts with a
    // hyphen and is not taken as the value, so the option lacks one: InvalidValue. In --timeout=-1
    // the value is attached, reaches the number check and fails there: ValueValidation. That check
    // also refuses 2^64, one past the largest value, and a leading plus sign. A flag given a value
    // is TooManyValues, and an option given twice is a conflict, as is --all with --offline in
    // either order.
    expect_rejected({
        {{"setup"}, ErrorKind::MissingRequiredArgument},
        {{"setup", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"poll"}, ErrorKind::MissingRequiredArgument},
        {{"poll", "--setup"}, ErrorKind::MissingRequiredArgument},
        {{"poll", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"poll", "myid", "--timeout", "-1"}, ErrorKind::InvalidValue},
        {{"poll", "myid", "--timeout=-1"}, ErrorKind::ValueValidation},
        {{"poll", "myid", "--timeout", "18446744073709551616"}, ErrorKind::ValueValidation},
        {{"poll", "myid", "--timeout", "+5"}, ErrorKind::ValueValidation},
        {{"poll", "myid", "--timeout", "1.5"}, ErrorKind::ValueValidation},
        {{"poll", "myid", "--timeout", "soon"}, ErrorKind::ValueValidation},
        {{"poll", "myid", "--timeout"}, ErrorKind::InvalidValue},
        {{"poll", "myid", "--pulse-interval", "-1"}, ErrorKind::InvalidValue},
        {{"poll", "myid", "--pulse-interval"}, ErrorKind::InvalidValue},
        {{"poll", "myid", "--session-id"}, ErrorKind::InvalidValue},
        {{"poll", "myid", "--timeout", "1", "--timeout", "2"}, ErrorKind::ArgumentConflict},
        {{"poll", "myid", "--nosuch"}, ErrorKind::UnknownArgument},
        {{"poll", "myid", "--setup=true"}, ErrorKind::TooManyValues},
        {{"send"}, ErrorKind::MissingRequiredArgument},
        {{"send", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"send", "target", "--reply-to"}, ErrorKind::InvalidValue},
        {{"deliver"}, ErrorKind::MissingRequiredArgument},
        {{"ring"}, ErrorKind::MissingRequiredArgument},
        {{"ring", "target", "--deferred"}, ErrorKind::UnknownArgument},
        {{"ring", "target", "--reply-to", "x"}, ErrorKind::UnknownArgument},
        {{"ask", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"list", "--all", "--offline"}, ErrorKind::ArgumentConflict},
        {{"list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
        {{"list", "--offline", "--here", "--all"}, ErrorKind::ArgumentConflict},
        {{"list", "x"}, ErrorKind::UnknownArgument},
        {{"whoami", "x"}, ErrorKind::UnknownArgument},
        {{"whoami", "--all"}, ErrorKind::UnknownArgument},
        {{"reply"}, ErrorKind::MissingRequiredArgument},
        {{"reply", "a", "b", "c"}, ErrorKind::UnknownArgument},
    });
}

// ---- lifecycle, session and maintenance ---------------------------------------

TEST(Lifecycle, AcceptedLines) {
    // In new-alarm the first message word closes the options. With --message-file text done the
    // option is still read and only done is message; with done --message-file text all three words
    // are message. A -- that comes before any message word is dropped and lets the message begin
    // with -x, whereas one that comes after the first message word is kept as text. For stop, an
    // id together with --all is accepted and both are recorded, so the code that runs the command
    // has to settle which counts.
    expect_accepted({
        {{"stop", "myid"}, R"(Stop { id: Some("myid"), all: false })"},
        {{"stop", "--all"}, "Stop { id: None, all: true }"},
        {{"stop"}, "Stop { id: None, all: false }"},
        {{"stop", "myid", "--all"}, R"(Stop { id: Some("myid"), all: true })"},
        {{"cleanup-session"}, "CleanupSession { session_id: None }"},
        {{"cleanup-session", "sess123"}, R"(CleanupSession { session_id: Some("sess123") })"},
        {{"gsd-setup"}, "GsdSetup"},
        {{"reboot"}, "Reboot { id: None }"},
        {{"reboot", "myid"}, R"(Reboot { id: Some("myid") })"},
        {{"signoff", "myid"}, R"(Signoff { id: "myid", has_psyche: None })"},
        {{"signoff", "myid", "has_psyche"}, R"(Signoff { id: "myid", has_psyche: Some("has_psyche") })"},
        {{"stash", "myid"}, R"(Stash { id: "myid", has_psyche: None })"},
        {{"stash", "myid", "has_psyche"}, R"(Stash { id: "myid", has_psyche: Some("has_psyche") })"},
        {{"session-resume"}, "SessionResume"},
        {{"plugin-session-start"}, "PluginSessionStart"},
        {{"new-alarm", "selfid", "600"},
         R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: [] })"},
        {{"new-alarm", "selfid", "600", "extra", "work"},
         R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: ["extra", "work"] })"},
        {{"new-alarm", "selfid", "600", "--message-file", "text", "done"},
         R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: Some("text"), message: ["done"] })"},
        {{"new-alarm", "selfid", "600", "done", "--message-file", "text"},
         R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, )"
         R"(message: ["done", "--message-file", "text"] })"},
        {{"new-alarm", "--message-file=body.txt", "selfid", "in 5m"},
         R"(NewAlarm { self_id: "selfid", time_spec: "in 5m", message_file: Some("body.txt"), message: [] })"},
        {{"new-alarm", "selfid", "600", "--", "-x", "--help"},
         R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: ["-x", "--help"] })"},
        {{"new-alarm", "selfid", "600", "a", "-h", "--", "-V"},
         R"(NewAlarm { self_id: "selfid", time_spec: "600", message_file: None, message: ["a", "-h", "--", "-V"] })"},
        {{"version-remind", "1.10.9"}, R"(VersionRemind { old: "1.10.9" })"},
        {{"version-remind", "whatever"}, R"(VersionRemind { old: "whatever" })"},
        {{"doctor"}, "Doctor { fix: false }"},
        {{"doctor", "--fix"}, "Doctor { fix: true }"},
    });
}

TEST(Lifecycle, RejectedLines) {
    // Options belong to one command and do not carry over: --session-id works for poll but not for
    // cleanup-session, which takes its id as a plain word, and -m works for live signoff but not
    // for the signoff at the root. In the row with two --message-file options both come before
    // 600, so the message has not begun and the second one counts as a repeat, not as message
    // text.
    expect_rejected({
        {{"stop", "a", "b"}, ErrorKind::UnknownArgument},
        {{"stop", "--all", "--all"}, ErrorKind::ArgumentConflict},
        {{"cleanup-session", "a", "b"}, ErrorKind::UnknownArgument},
        {{"cleanup-session", "--session-id", "a"}, ErrorKind::UnknownArgument},
        {{"reboot", "a", "b"}, ErrorKind::UnknownArgument},
        {{"signoff"}, ErrorKind::MissingRequiredArgument},
        {{"signoff", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"signoff", "a", "-m", "done"}, ErrorKind::UnknownArgument},
        {{"stash"}, ErrorKind::MissingRequiredArgument},
        {{"stash", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"gsd-setup", "x"}, ErrorKind::UnknownArgument},
        {{"session-resume", "x"}, ErrorKind::UnknownArgument},
        {{"plugin-session-start", "x"}, ErrorKind::UnknownArgument},
        {{"doctor", "x"}, ErrorKind::UnknownArgument},
        {{"doctor", "--fix=yes"}, ErrorKind::TooManyValues},
        {{"new-alarm"}, ErrorKind::MissingRequiredArgument},
        {{"new-alarm", "selfid"}, ErrorKind::MissingRequiredArgument},
        {{"new-alarm", "selfid", "600", "--message-file"}, ErrorKind::InvalidValue},
        {{"new-alarm", "selfid", "--message-file", "a", "--message-file", "b", "600"}, ErrorKind::ArgumentConflict},
        {{"version-remind"}, ErrorKind::MissingRequiredArgument},
        {{"version-remind", "1", "2"}, ErrorKind::UnknownArgument},
    });
}

// ---- hook handlers and spawned loops ------------------------------------------

TEST(Hooks, AcceptedLines) {
    // The two numbers of _psyche-wrapper have different widths: period goes up to 2^64 - 1 and gen
    // up to 2^32 - 1, which is 4294967295, and zero is accepted for both. The flags of
    // _echo-commune may stand before, after or among its three words. The rendering follows the
    // order of the fields in the record and not that of the command line, so force and
    // forward_to_self come first wherever they were typed.
    expect_accepted({
        {{"hook-subagent-start"}, "HookSubagentStart"},
        {{"hook-subagent-stop"}, "HookSubagentStop"},
        {{"hook-check"}, "HookCheck"},
        {{"hook-idle"}, "HookIdle"},
        {{"hook-prompt"}, "HookPrompt"},
        {{"list-working"}, "ListWorking { self_id: None }"},
        {{"list-working", "myid"}, R"(ListWorking { self_id: Some("myid") })"},
        {{"_psyche-wrapper", "myid", "600", "3", "sess123"},
         R"(PsycheWrapper { self_id: "myid", period: 600, gen: 3, session_name: "sess123" })"},
        {{"_psyche-wrapper", "myid", "18446744073709551615", "4294967295", "s"},
         R"(PsycheWrapper { self_id: "myid", period: 18446744073709551615, gen: 4294967295, session_name: "s" })"},
        {{"_psyche-wrapper", "myid", "0", "0", "s"},
         R"(PsycheWrapper { self_id: "myid", period: 0, gen: 0, session_name: "s" })"},
        {{"_spine-wrapper", "myid", "selfid"}, R"(SpineWrapper { spine_id: "myid", touch_id: "selfid" })"},
        {{"_touch-wrapper", "myid", "selfid"}, R"(TouchWrapper { spine_id: "myid", touch_id: "selfid" })"},
        {{"_echo-commune", "abc-123-uuid", "selfid", "myid"},
         R"(EchoCommune { force: false, forward_to_self: false, session_uuid: "abc-123-uuid", self_id: "selfid", )"
         R"(psyche_id: "myid" })"},
        {{"_echo-commune", "--force", "--forward-to-self", "abc-123-uuid", "selfid", "myid"},
         R"(EchoCommune { force: true, forward_to_self: true, session_uuid: "abc-123-uuid", self_id: "selfid", )"
         R"(psyche_id: "myid" })"},
        {{"_echo-commune", "abc-123-uuid", "selfid", "myid", "--forward-to-self", "--force"},
         R"(EchoCommune { force: true, forward_to_self: true, session_uuid: "abc-123-uuid", self_id: "selfid", )"
         R"(psyche_id: "myid" })"},
        {{"_echo-commune", "u", "--force", "s", "p"},
         R"(EchoCommune { force: true, forward_to_self: false, session_uuid: "u", self_id: "s", psyche_id: "p" })"},
    });
}

TEST(Hooks, RejectedLines) {
    // The value 4294967296 is one past what gen can hold, though it would fit period, so this row
    // catches a gen that is parsed at the wider width. A -1 in a positional place is
    // UnknownArgument because a word with a leading hyphen is looked up as an option, in contrast
    // to the -1 after --timeout, which is InvalidValue. The number fields refuse +3 here as well.
    expect_rejected({
        {{"hook-subagent-start", "x"}, ErrorKind::UnknownArgument},
        {{"hook-subagent-stop", "x"}, ErrorKind::UnknownArgument},
        {{"hook-check", "x"}, ErrorKind::UnknownArgument},
        {{"hook-check", "--x"}, ErrorKind::UnknownArgument},
        {{"hook-idle", "x"}, ErrorKind::UnknownArgument},
        {{"hook-prompt", "x"}, ErrorKind::UnknownArgument},
        {{"list-working", "a", "b"}, ErrorKind::UnknownArgument},
        {{"_psyche-wrapper", "myid", "600", "3"}, ErrorKind::MissingRequiredArgument},
        {{"_psyche-wrapper", "myid", "600", "3", "s", "extra"}, ErrorKind::UnknownArgument},
        {{"_psyche-wrapper", "myid", "600", "4294967296", "s"}, ErrorKind::ValueValidation},
        {{"_psyche-wrapper", "myid", "18446744073709551616", "3", "s"}, ErrorKind::ValueValidation},
        {{"_psyche-wrapper", "myid", "soon", "3", "s"}, ErrorKind::ValueValidation},
        {{"_psyche-wrapper", "myid", "600", "+3", "s"}, ErrorKind::ValueValidation},
        {{"_psyche-wrapper", "myid", "-1", "3", "s"}, ErrorKind::UnknownArgument},
        {{"_spine-wrapper", "myid"}, ErrorKind::MissingRequiredArgument},
        {{"_touch-wrapper", "myid"}, ErrorKind::MissingRequiredArgument},
        {{"_touch-wrapper", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"_echo-commune", "a", "b"}, ErrorKind::MissingRequiredArgument},
        {{"_echo-commune", "a", "b", "c", "d"}, ErrorKind::UnknownArgument},
        {{"_echo-commune", "--force", "--force", "a", "b", "c"}, ErrorKind::ArgumentConflict},
    });
}

// ---- the live group ---------------------------------------------------------------

TEST(Live, AcceptedLines) {
    // Commands of this group render nested, as the inner record inside Live. An omitted --period
    // stays None here instead of taking a default, so the record tells whether the user gave one.
    // The message of live signoff can be written -m done, -mdone, --message done or --message=all
    // done. For context-save and amend-signoff the text after the id swallows what looks like
    // options: note --period 5 becomes three message words, and --help after a first word shows no
    // help.
    expect_accepted({
        {{"live", "start", "waffle"}, R"(Live { command: Start { id: "waffle", period: None } })"},
        {{"live", "start", "waffle", "--period", "600"},
         R"(Live { command: Start { id: "waffle", period: Some(600) } })"},
        {{"live", "start", "--period=600", "waffle"}, R"(Live { command: Start { id: "waffle", period: Some(600) } })"},
        {{"live", "stop", "myid"}, R"(Live { command: Stop { id: Some("myid"), all: false } })"},
        {{"live", "stop", "--all"}, "Live { command: Stop { id: None, all: true } }"},
        {{"live", "stop", "myid", "--all"}, R"(Live { command: Stop { id: Some("myid"), all: true } })"},
        {{"live", "stop"}, "Live { command: Stop { id: None, all: false } }"},
        {{"live", "list"}, "Live { command: List { all: false, offline: false, here: false } }"},
        {{"live", "list", "--offline", "--here"}, "Live { command: List { all: false, offline: true, here: true } }"},
        {{"live", "list", "--all"}, "Live { command: List { all: true, offline: false, here: false } }"},
        {{"live", "commune", "selfid"}, R"(Live { command: Commune { self_id: Some("selfid") } })"},
        {{"live", "commune"}, "Live { command: Commune { self_id: None } }"},
        {{"live", "pulse-wait", "120"}, "Live { command: PulseWait { seconds: 120 } }"},
        {{"live", "pulse-wait", "18446744073709551615"},
         "Live { command: PulseWait { seconds: 18446744073709551615 } }"},
        {{"live", "list-psyches"}, "Live { command: ListPsyches }"},
        {{"live", "context-save", "selfid", "summary", "text"},
         R"(Live { command: ContextSave { self_id: "selfid", summary: ["summary", "text"] } })"},
        {{"live", "context-save", "selfid"}, R"(Live { command: ContextSave { self_id: "selfid", summary: [] } })"},
        {{"live", "context-save", "selfid", "a", "--help", "--", "-V"},
         R"(Live { command: ContextSave { self_id: "selfid", summary: ["a", "--help", "--", "-V"] } })"},
        {{"live", "psyche-download", "selfid"}, R"(Live { command: PsycheDownload { self_id: Some("selfid") } })"},
        {{"live", "psyche-download"}, "Live { command: PsycheDownload { self_id: None } }"},
        {{"live", "clear-psyche", "selfid"}, R"(Live { command: ClearPsyche { self_id: Some("selfid") } })"},
        {{"live", "clear-psyche"}, "Live { command: ClearPsyche { self_id: None } }"},
        {{"live", "revive", "myid"}, R"(Live { command: Revive { id: "myid", period: None } })"},
        {{"live", "revive", "myid", "--period", "300"},
         R"(Live { command: Revive { id: "myid", period: Some(300) } })"},
        {{"live", "revive", "--period", "300", "myid"},
         R"(Live { command: Revive { id: "myid", period: Some(300) } })"},
        {{"live", "boot-spine", "spine1"}, R"(Live { command: BootSpine { id: "spine1" } })"},
        {{"live", "signoff", "myid"}, R"(Live { command: Signoff { id: "myid", has_psyche: None, message: None } })"},
        {{"live", "signoff", "myid", "has_psyche", "-m", "done"},
         R"(Live { command: Signoff { id: "myid", has_psyche: Some("has_psyche"), message: Some("done") } })"},
        {{"live", "signoff", "myid", "has_psyche", "--message", "done"},
         R"(Live { command: Signoff { id: "myid", has_psyche: Some("has_psyche"), message: Some("done") } })"},
        {{"live", "signoff", "-mdone", "myid"},
         R"(Live { command: Signoff { id: "myid", has_psyche: None, message: Some("done") } })"},
        {{"live", "signoff", "myid", "--message=all done"},
         R"(Live { command: Signoff { id: "myid", has_psyche: None, message: Some("all done") } })"},
        {{"live", "amend-signoff", "brindle", "extra", "work", "done"},
         R"(Live { command: AmendSignoff { self_id: "brindle", message: ["extra", "work", "done"] } })"},
        {{"live", "amend-signoff", "brindle", "note", "--period", "5"},
         R"(Live { command: AmendSignoff { self_id: "brindle", message: ["note", "--period", "5"] } })"},
        {{"live", "amend-signoff", "brindle"}, R"(Live { command: AmendSignoff { self_id: "brindle", message: [] } })"},
        {{"live", "fork", "a", "b"}, R"(Live { command: Fork { src: "a", new_id: "b", period: None } })"},
        {{"live", "fork", "a", "--period", "7", "b"},
         R"(Live { command: Fork { src: "a", new_id: "b", period: Some(7) } })"},
        {{"live", "pick-spec"}, "Live { command: PickSpec { resolve: None } }"},
        {{"live", "pick-spec", "--resolve", "name"}, R"(Live { command: PickSpec { resolve: Some("name") } })"},
    });
}

TEST(Live, RejectedLines) {
    // Names must match exactly: neither the capital in Start nor the prefix sta selects start. The
    // group without a command, even with a bare --, answers with its help and not with a missing
    // argument. In revive --period 1 the 1 is taken as the option's value, so the id is what is
    // missing. The short -m and the long --message are one option, so using both is a repeat and
    // thus a conflict. The version option exists only at the root, hence live --version is
    // unknown.
    expect_rejected({
        {{"live"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        {{"live", "--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        {{"live", "foobar"}, ErrorKind::InvalidSubcommand},
        {{"live", "Start", "x"}, ErrorKind::InvalidSubcommand},
        {{"live", "sta", "x"}, ErrorKind::InvalidSubcommand},
        {{"live", "--all"}, ErrorKind::UnknownArgument},
        {{"live", "--version"}, ErrorKind::UnknownArgument},
        {{"live", "help", "nosuch"}, ErrorKind::InvalidSubcommand},
        {{"live", "start"}, ErrorKind::MissingRequiredArgument},
        {{"live", "start", "a", "b"}, ErrorKind::UnknownArgument},
        {{"live", "start", "a", "--period", "soon"}, ErrorKind::ValueValidation},
        {{"live", "start", "a", "--period", "-1"}, ErrorKind::InvalidValue},
        {{"live", "start", "a", "--period"}, ErrorKind::InvalidValue},
        {{"live", "stop", "a", "b"}, ErrorKind::UnknownArgument},
        {{"live", "list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
        {{"live", "list", "--all", "--offline"}, ErrorKind::ArgumentConflict},
        {{"live", "list", "x"}, ErrorKind::UnknownArgument},
        {{"live", "commune", "a", "b"}, ErrorKind::UnknownArgument},
        {{"live", "pulse-wait"}, ErrorKind::MissingRequiredArgument},
        {{"live", "pulse-wait", "soon"}, ErrorKind::ValueValidation},
        {{"live", "pulse-wait", "18446744073709551616"}, ErrorKind::ValueValidation},
        {{"live", "pulse-wait", "1", "2"}, ErrorKind::UnknownArgument},
        {{"live", "list-psyches", "x"}, ErrorKind::UnknownArgument},
        {{"live", "context-save"}, ErrorKind::MissingRequiredArgument},
        {{"live", "psyche-download", "a", "b"}, ErrorKind::UnknownArgument},
        {{"live", "clear-psyche", "a", "b"}, ErrorKind::UnknownArgument},
        {{"live", "revive"}, ErrorKind::MissingRequiredArgument},
        {{"live", "revive", "--period", "1"}, ErrorKind::MissingRequiredArgument},
        {{"live", "boot-spine"}, ErrorKind::MissingRequiredArgument},
        {{"live", "boot-spine", "a", "b"}, ErrorKind::UnknownArgument},
        {{"live", "signoff"}, ErrorKind::MissingRequiredArgument},
        {{"live", "signoff", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"live", "signoff", "a", "-m"}, ErrorKind::InvalidValue},
        {{"live", "signoff", "a", "-x"}, ErrorKind::UnknownArgument},
        {{"live", "signoff", "a", "-m", "x", "--message", "y"}, ErrorKind::ArgumentConflict},
        {{"live", "amend-signoff"}, ErrorKind::MissingRequiredArgument},
        {{"live", "fork", "a"}, ErrorKind::MissingRequiredArgument},
        {{"live", "fork"}, ErrorKind::MissingRequiredArgument},
        {{"live", "fork", "a", "b", "c"}, ErrorKind::UnknownArgument},
        {{"live", "pick-spec", "--resolve"}, ErrorKind::InvalidValue},
        {{"live", "pick-spec", "name"}, ErrorKind::UnknownArgument},
    });
}

// ---- the root ---------------------------------------------------------------------

TEST(Root, HelpVersionAndUnknownNames) {
    // Help and version requests come back as errors too, so a caller has to look at the kind
    // before it treats a result without a value as a failure. Help wins over missing words: send
    // --help answers although the target is absent. Names near a real one are refused, be it by
    // case, by an underscore for a hyphen or by a dropped leading underscore, and start is known
    // only inside live.
    expect_rejected({
        {{}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        {{"--"}, ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand},
        {{"--help"}, ErrorKind::DisplayHelp},
        {{"-h"}, ErrorKind::DisplayHelp},
        {{"help"}, ErrorKind::DisplayHelp},
        {{"--version"}, ErrorKind::DisplayVersion},
        {{"-V"}, ErrorKind::DisplayVersion},
        {{"send", "--version"}, ErrorKind::UnknownArgument},
        {{"send", "x", "-V"}, ErrorKind::UnknownArgument},
        {{"live", "start", "x", "--version"}, ErrorKind::UnknownArgument},
        {{"send", "--help"}, ErrorKind::DisplayHelp},
        {{"live", "start", "-h"}, ErrorKind::DisplayHelp},
        {{"help", "reply"}, ErrorKind::DisplayHelp},
        {{"help", "help"}, ErrorKind::DisplayHelp},
        {{"live", "help", "help"}, ErrorKind::DisplayHelp},
        {{"help", "nosuch"}, ErrorKind::InvalidSubcommand},
        {{"foobar"}, ErrorKind::InvalidSubcommand},
        {{"Send", "x"}, ErrorKind::InvalidSubcommand},
        {{"sen", "x"}, ErrorKind::InvalidSubcommand},
        {{"send-", "x"}, ErrorKind::InvalidSubcommand},
        {{"cleanup_session"}, ErrorKind::InvalidSubcommand},
        {{"psyche-wrapper", "a", "1", "2", "s"}, ErrorKind::InvalidSubcommand},
        {{"start", "x"}, ErrorKind::InvalidSubcommand},
        {{"--all"}, ErrorKind::UnknownArgument},
    });
    // The table above compares kinds only, so the text of the version answer is checked here.
    const auto version = parse({"--version"});
    ASSERT_FALSE(version.ok());
    // Looks for the number anywhere in the message and leaves the words around it free. The
    // literal has to change together with the version the program prints.
    EXPECT_NE(version.error().message().find("1.10.10"), std::string::npos);
    // The short and the long spelling must give the same text, not merely the same kind.
    EXPECT_EQ(parse({"-V"}).error().message(), version.error().message());
}

// A cluster acts letter by letter: -h or -V answers when reached, before a
// letter that no option has.
TEST(Root, ClustersAnswerHelpOrVersionWhenReached) {
    // In -help the letters are h, e, l and p; h answers first, so the unknown e is not reached. In
    // -hm the answer comes before m could ask for its value. In -xh the unknown x comes first and
    // ends the parse, so h has no effect. With -hV and -Vh the first letter decides between help
    // and version.
    expect_rejected({
        {{"hook-prompt", "-help"}, ErrorKind::DisplayHelp},
        {{"live", "-hV"}, ErrorKind::DisplayHelp},
        {{"-Vh"}, ErrorKind::DisplayVersion},
        {{"live", "signoff", "id", "-hm"}, ErrorKind::DisplayHelp},
        {{"live", "signoff", "id", "-xh"}, ErrorKind::UnknownArgument},
    });
    // The kind alone would not show whose help was printed. This opening belongs to hook-prompt,
    // so the test fails if the cluster answers with the help of the root.
    EXPECT_TRUE(parse({"hook-prompt", "-help"}).error().message().starts_with("Hidden: UserPromptSubmit"));
}

// A near miss is offered only among what the command has: `setup` has no
// --version to offer, the root has.
TEST(Root, TipsNameOnlyWhatTheCommandHas) {
    EXPECT_EQ(parse({"setup", "x", "--versoin"}).error().tip(), "");
    EXPECT_EQ(parse({"--versoin"}).error().tip(), "a similar argument exists: '--version'");
    // Here the option is spelled correctly but exists only at the root. Since send does not have
    // it, no tip is given, not even for an exact match.
    EXPECT_EQ(parse({"send", "x", "--version"}).error().tip(), "");
}

// A near miss must stay an error. If sen ran send, a typing slip would carry out a command, so the
// suggestion appears only in the text while the parse fails.
TEST(Root, MistypedNamesSuggestButNeverSelect) {
    const auto result = parse({"sen", "x"});
    ASSERT_FALSE(result.ok());
    // The tip is checked on its own because the display checks below fix only the start, the usage
    // line and the end of the output.
    EXPECT_EQ(result.error().tip(), "a similar subcommand exists: 'send'");
    const auto display = result.error().display();
    EXPECT_TRUE(display.starts_with("error: unrecognized subcommand 'sen'\n")) << display;
    // The newlines on both sides make this match a complete line, so a usage line with further
    // words after [COMMAND] would fail.
    EXPECT_NE(display.find("\nUsage: rook [COMMAND]\n"), std::string::npos) << display;
    EXPECT_TRUE(display.ends_with("\nFor more information, try '--help'.\n")) << display;
}

// Parses each alias line and its plain counterpart and compares the records themselves, so the
// test needs no expected text and keeps holding when a field is added to the record.
TEST(Root, AliasesYieldTheRecordsOfTheirCommands) {
    const std::vector<std::pair<Words, Words>> pairs = {
        {{"deliver", "target", "from"}, {"send", "target", "from"}},
        {{"deliver", "t", "--reply-to", "r", "--deferred"}, {"send", "t", "--reply-to", "r", "--deferred"}},
        {{"ask", "target", "from"}, {"ring", "target", "from"}},
    };
    for (const auto& [alias, name] : pairs) {
        SCOPED_TRACE(join(alias));
        const auto via_alias = parse(alias);
        const auto via_name = parse(name);
        // Both results are asserted before value() is used on them. An ASSERT written directly in
        // a test ends the whole test, so a broken pair hides the pairs after it.
        ASSERT_TRUE(via_alias.ok()) << via_alias.error().debug();
        ASSERT_TRUE(via_name.ok()) << via_name.error().debug();
        EXPECT_EQ(via_alias.value(), via_name.value());
    }
    const auto ring = parse({"ask", "target"});
    ASSERT_TRUE(ring.ok());
    // The comparison above would also pass if ask and ring were wrong in the same way. Looking at
    // which alternative the variant holds pins the type of the record without going through its
    // rendering.
    EXPECT_TRUE(std::holds_alternative<Commands::Ring>(ring.value().command->value));
}

TEST(Root, WholeRecordRendersItsOptionalCommand) {
    const auto result = parse({"whoami"});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(debug(result.value()), "Cli { command: Some(Whoami) }");
    // A default-built record is used because no command line in these tests yields one without a
    // command: an empty line is refused with the help kind.
    EXPECT_EQ(debug(Cli{}), "Cli { command: None }");
}

TEST(Root, ValuesRenderOnOneLineWithEscapes) {
    expect_accepted({
        {{"setup", R"(say "hi")"}, R"(Setup { id: "say \"hi\"", mode: "listen" })"},
        {{"setup", R"(C:\perch)"}, R"(Setup { id: "C:\\perch", mode: "listen" })"},
        {{"setup", "two\nlines", "tab\there"}, R"(Setup { id: "two\nlines", mode: "tab\there" })"},
        {{"setup", ""}, R"(Setup { id: "", mode: "listen" })"},
        {{"setup", "one\xE2\x80\xA8two"}, R"(Setup { id: "one\u{2028}two", mode: "listen" })"},
        {{"setup", "caf\xC3\xA9"}, "Setup { id: \"caf\xC3\xA9\", mode: \"listen\" }"},
        // Bytes that are not UTF-8 in a path: a lone surrogate, which a file
        // name may hold on Unix and on Windows alike.
        {{"new-alarm", "s", "1", "--message-file", "odd\xED\xA0\x80.txt", "a\rb"},
         R"(NewAlarm { self_id: "s", time_spec: "1", message_file: Some("odd\xed\xa0\x80.txt"), message: ["a\rb"] })"},
    });
}

// ---- parses are independent --------------------------------------------------------

TEST(Independence, RepeatedAndInterleavedParsesAgree) {
    const Words line = {"poll", "myid", "--session-id", "s", "--once"};
    const auto first = parse(line);
    ASSERT_TRUE(first.ok());
    // Guards against state that outlives a parse: the same words must give an equal record the
    // second time.
    EXPECT_EQ(parse(line).value(), first.value());

    // The four lines fail in different ways: a missing word, a conflict, a byte that is not UTF-8
    // and a help request. After each of them the good line must parse as before, so a parse that
    // stops early may leave nothing behind for the next one.
    for (const Words& bad : {Words{"poll"}, Words{"list", "--all", "--offline"}, Words{"\xFF"}, Words{"--help"}}) {
        ASSERT_FALSE(parse(bad).ok());
        const auto after = parse(line);
        ASSERT_TRUE(after.ok());
        EXPECT_EQ(after.value(), first.value());
    }
    // Records own their texts: the words may go away once the parse is done.
    std::vector<std::string> owned = {"rook", "setup", "temporary-id"};
    // Uses the form that takes std::string, and calls parse_cli directly because the words here
    // must be changeable after the parse.
    auto kept = parse_cli(std::span<const std::string>(owned));
    // Overwrites all three strings while the record is still in use. A record that merely viewed
    // the old characters could no longer show temporary-id below.
    owned.assign(3, std::string(64, 'x'));
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(debug(*kept.value().command), R"(Setup { id: "temporary-id", mode: "listen" })");
}

TEST(Independence, ConcurrentParsesGetTheResultsTheyWouldAlone) {
    const Words good = {"live", "amend-signoff", "brindle", "note", "--period", "5"};
    const Words bad = {"live", "list", "--offline", "--all"};
    // Computed before a thread starts, so the reference comes from a parse that had nothing
    // running beside it.
    const std::string expected = debug(*parse(good).value().command);
    // One counter per thread. Different elements of a vector of int may be written at the same
    // time without a lock; this would not hold for vector<bool>, which may pack several flags
    // together. The vector keeps its size while the threads run, so the references stay valid.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < failures.size(); ++t) {
        // The index is captured by value because the loop changes t while earlier threads are
        // already running. The rest is captured by reference and outlives the threads, which are
        // joined before this scope ends.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const auto ok = parse(good);
                const auto ko = parse(bad);
                // The order of the test matters: a failed parse is counted without touching its
                // value. The line below does the same for the error, which is read only if the
                // parse was refused.
                if (!ok.ok() || debug(*ok.value().command) != expected) ++failures[t];
                if (ko.ok() || ko.error().kind != ErrorKind::ArgumentConflict) ++failures[t];
            }
        });
    }
    // Joining comes before the counters are read, so the writes of the threads are finished and
    // visible by then. A std::thread destroyed while still joinable would end the program.
    for (auto& thread : threads) thread.join();
    // Comparing the whole vector shows which thread failed and how often, up to 400 for one thread
    // since a round can add two.
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
