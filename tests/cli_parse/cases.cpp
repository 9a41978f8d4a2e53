// Each case parses one fixed command line of rook and checks the record that
// comes back, stopping at its first failing check.
#include "cli/parse_cli.hpp"
#include "cli_parse/frame.hpp"
#include "cli_parse/registry.hpp"

namespace rook::cli_parse {
namespace {

using cli::Commands;
using cli::LiveCommands;
using cli::parse_cli;

// Records the counter so that the first ROOK_CASE below gets slot 0 and each later one the next.
// Every case must follow this line, and nothing between here and the table may use __COUNTER__
// itself: that would leave a slot number with no entry, and the table would not compile.
ROOK_BEGIN_CASES;

// ---- messaging ----------------------------------------------------------------

ROOK_CASE(parse_setup) {
    // Two unwraps stand between the words and the record. This one stops the case on a parse error
    // and gives that error's debug text; the next stops it when parsing succeeded without yielding
    // a command.
    auto cli = unwrap(parse_cli({"rook", "setup", "testid"}));
    // The command is moved out of cli here, so later checks read the record that expect returns
    // and not cli.command. When another command was parsed, expect stops with this text followed
    // by the command as parsed.
    auto setup = expect<Commands::Setup>(unwrap(std::move(cli.command)), "expected Setup, got ");
    check_eq(setup.id, "testid");
    // No mode word was given, so "listen" is the default that the parse fills in.
    check_eq(setup.mode, "listen");
}

ROOK_CASE(parse_setup_with_mode) {
    auto cli = unwrap(parse_cli({"rook", "setup", "testid", "wait"}));
    auto setup = expect<Commands::Setup>(unwrap(std::move(cli.command)), "expected Setup, got ");
    check_eq(setup.id, "testid");
    check_eq(setup.mode, "wait");
}

ROOK_CASE(parse_poll_minimal) {
    auto cli = unwrap(parse_cli({"rook", "poll", "myid"}));
    auto poll = expect<Commands::Poll>(unwrap(std::move(cli.command)), "expected Poll, got ");
    check_eq(poll.id, "myid");
    check_eq(poll.mode, "listen");
    check_false(poll.setup, "setup");
    check_false(poll.live, "live");
    check_false(poll.psyche, "psyche");
    check_eq(poll.timeout, 500);
}

ROOK_CASE(parse_poll_all_flags) {
    auto cli = unwrap(parse_cli({"rook", "poll", "myid", "listen", "--setup", "--live", "--psyche"}));
    auto poll = expect<Commands::Poll>(unwrap(std::move(cli.command)), "expected Poll, got ");
    check_eq(poll.id, "myid");
    check_eq(poll.mode, "listen");
    check_true(poll.setup, "setup");
    check_true(poll.live, "live");
    check_true(poll.psyche, "psyche");
    check_eq(poll.timeout, 500);
}

ROOK_CASE(parse_poll_session_id) {
    auto cli = unwrap(parse_cli({"rook", "poll", "myid", "--session-id", "abc-123-uuid"}));
    auto poll = expect<Commands::Poll>(unwrap(std::move(cli.command)), "expected Poll, got ");
    check_eq(poll.id, "myid");
    // Some("...") makes an optional of a character pointer, and check_eq takes its type from the
    // field alone, so the expected value is converted to the field's own type before the
    // comparison.
    check_eq(poll.session_id, Some("abc-123-uuid"));
}

ROOK_CASE(parse_doctor) {
    auto cli = unwrap(parse_cli({"rook", "doctor"}));
    auto doctor = expect<Commands::Doctor>(unwrap(std::move(cli.command)), "expected Doctor, got ");
    check_false(doctor.fix, "fix");
}

ROOK_CASE(parse_doctor_fix) {
    auto cli = unwrap(parse_cli({"rook", "doctor", "--fix"}));
    auto doctor = expect<Commands::Doctor>(unwrap(std::move(cli.command)), "expected Doctor, got ");
    check_true(doctor.fix, "fix");
}

ROOK_CASE(parse_send) {
    auto cli = unwrap(parse_cli({"rook", "send", "target", "from"}));
    auto send = expect<Commands::Send>(unwrap(std::move(cli.command)), "expected Send, got ");
    check_eq(send.target, "target");
    check_eq(send.from, Some("from"));
    // None is std::nullopt, which converts to an empty optional of the field's type; the check
    // fails for any held value, even an empty text.
    check_eq(send.reply_to, None);
    check_false(send.deferred, "deferred");
}

ROOK_CASE(parse_send_without_from) {
    auto cli = unwrap(parse_cli({"rook", "send", "target"}));
    auto send = expect<Commands::Send>(unwrap(std::move(cli.command)), "expected Send, got ");
    check_eq(send.target, "target");
    check_eq(send.from, None);
    check_eq(send.reply_to, None);
    check_false(send.deferred, "deferred");
}

ROOK_CASE(parse_send_with_reply_to) {
    // "myid" belongs to --reply-to, so it must not be taken for the second positional word: from
    // stays empty although a word follows the target.
    auto cli = unwrap(parse_cli({"rook", "send", "target", "--reply-to", "myid"}));
    auto send = expect<Commands::Send>(unwrap(std::move(cli.command)), "expected Send with --reply-to, got ");
    check_eq(send.target, "target");
    check_eq(send.from, None);
    check_eq(send.reply_to, Some("myid"));
    check_false(send.deferred, "deferred");
}

ROOK_CASE(parse_send_deferred) {
    auto cli = unwrap(parse_cli({"rook", "send", "target", "from", "--deferred"}));
    auto send = expect<Commands::Send>(unwrap(std::move(cli.command)), "expected Send with --deferred, got ");
    check_eq(send.target, "target");
    check_eq(send.from, Some("from"));
    check_eq(send.reply_to, None);
    check_true(send.deferred, "deferred");
}

// The word deliver must yield the same Send record as parse_send, field for field; parse_ask_alias
// does the same for ask and Ring.
ROOK_CASE(parse_deliver_alias) {
    auto cli = unwrap(parse_cli({"rook", "deliver", "target", "from"}));
    auto send = expect<Commands::Send>(unwrap(std::move(cli.command)), "expected Send (via deliver alias), got ");
    check_eq(send.target, "target");
    check_eq(send.from, Some("from"));
    check_eq(send.reply_to, None);
    check_false(send.deferred, "deferred");
}

ROOK_CASE(parse_ring) {
    auto cli = unwrap(parse_cli({"rook", "ring", "target", "from"}));
    auto ring = expect<Commands::Ring>(unwrap(std::move(cli.command)), "expected Ring, got ");
    check_eq(ring.target, "target");
    check_eq(ring.from, Some("from"));
}

ROOK_CASE(parse_ring_without_from) {
    auto cli = unwrap(parse_cli({"rook", "ring", "target"}));
    auto ring = expect<Commands::Ring>(unwrap(std::move(cli.command)), "expected Ring, got ");
    check_eq(ring.target, "target");
    check_eq(ring.from, None);
}

ROOK_CASE(parse_ask_alias) {
    auto cli = unwrap(parse_cli({"rook", "ask", "target", "from"}));
    auto ring = expect<Commands::Ring>(unwrap(std::move(cli.command)), "expected Ring (via ask alias), got ");
    check_eq(ring.target, "target");
    check_eq(ring.from, Some("from"));
}

ROOK_CASE(parse_reply_deprecated) {
    auto cli = unwrap(parse_cli({"rook", "reply", "sender", "myid"}));
    auto reply = expect<Commands::Reply>(unwrap(std::move(cli.command)), "expected Reply (deprecated), got ");
    check_eq(reply.sender, "sender");
    check_eq(reply.my_id, Some("myid"));
}

ROOK_CASE(parse_list) {
    auto cli = unwrap(parse_cli({"rook", "list"}));
    // The command gets a named local because find returns a pointer into it; the pointer is good
    // only while this variable lives.
    const auto command = unwrap(std::move(cli.command));
    const auto* list = find<Commands::List>(command);
    // The null test comes first, so that no field is read through a null pointer when another
    // command was parsed. A failure prints the quoted pattern alone, without the parsed command.
    check_matches(list != nullptr && !list->all && !list->offline && !list->here,
                  "matches!(cli.command.unwrap(), Commands::List\n"
                  "    { all: false, offline: false, here: false })");
}

// ---- lifecycle and maintenance ------------------------------------------------

ROOK_CASE(parse_stop_id) {
    auto cli = unwrap(parse_cli({"rook", "stop", "myid"}));
    auto stop_command = expect<Commands::Stop>(unwrap(std::move(cli.command)), "expected Stop, got ");
    check_eq(stop_command.id, Some("myid"));
    check_false(stop_command.all, "all");
}

ROOK_CASE(parse_stop_all) {
    auto cli = unwrap(parse_cli({"rook", "stop", "--all"}));
    auto stop_command = expect<Commands::Stop>(unwrap(std::move(cli.command)), "expected Stop, got ");
    // With --all no id is needed: the id stays empty rather than taking the switch as its word.
    check_eq(stop_command.id, None);
    check_true(stop_command.all, "all");
}

ROOK_CASE(parse_cleanup_session) {
    auto cli = unwrap(parse_cli({"rook", "cleanup-session"}));
    auto cleanup = expect<Commands::CleanupSession>(unwrap(std::move(cli.command)), "expected CleanupSession, got ");
    check_eq(cleanup.session_id, None);
}

ROOK_CASE(parse_cleanup_session_with_id) {
    auto cli = unwrap(parse_cli({"rook", "cleanup-session", "sess123"}));
    auto cleanup = expect<Commands::CleanupSession>(unwrap(std::move(cli.command)), "expected CleanupSession, got ");
    check_eq(cleanup.session_id, Some("sess123"));
}

ROOK_CASE(parse_gsd_setup) {
    auto cli = unwrap(parse_cli({"rook", "gsd-setup"}));
    const auto command = unwrap(std::move(cli.command));
    check_matches(find<Commands::GsdSetup>(command) != nullptr, "matches!(cli.command.unwrap(), Commands::GsdSetup)");
}

ROOK_CASE(parse_reboot) {
    auto cli = unwrap(parse_cli({"rook", "reboot", "myid"}));
    auto reboot = expect<Commands::Reboot>(unwrap(std::move(cli.command)), "expected Reboot, got ");
    check_eq(reboot.id, Some("myid"));
}

ROOK_CASE(parse_reboot_without_id) {
    auto cli = unwrap(parse_cli({"rook", "reboot"}));
    auto reboot = expect<Commands::Reboot>(unwrap(std::move(cli.command)), "expected Reboot, got ");
    check_eq(reboot.id, None);
}

ROOK_CASE(parse_stash) {
    auto cli = unwrap(parse_cli({"rook", "stash", "myid"}));
    auto stash = expect<Commands::Stash>(unwrap(std::move(cli.command)), "expected Stash, got ");
    check_eq(stash.id, "myid");
    check_eq(stash.has_psyche, None);
}

ROOK_CASE(parse_stash_with_psyche) {
    auto cli = unwrap(parse_cli({"rook", "stash", "myid", "has_psyche"}));
    auto stash = expect<Commands::Stash>(unwrap(std::move(cli.command)), "expected Stash, got ");
    check_eq(stash.id, "myid");
    // The field holds the word itself as an optional text, not a truth value; the word typed here
    // is the same as the field's name.
    check_eq(stash.has_psyche, Some("has_psyche"));
}

ROOK_CASE(parse_session_resume) {
    auto cli = unwrap(parse_cli({"rook", "session-resume"}));
    const auto command = unwrap(std::move(cli.command));
    check_matches(find<Commands::SessionResume>(command) != nullptr,
                  "matches!(cli.command.unwrap(), Commands::SessionResume)");
}

// ---- live ---------------------------------------------------------------------

ROOK_CASE(parse_live_start) {
    auto cli = unwrap(parse_cli({"rook", "live", "start", "waffle"}));
    // A live subcommand sits one level deeper. expect still takes the whole command: find looks
    // for Commands::Live first, then for Start in the command inside it. A mismatch at either
    // level stops the case with the whole command printed.
    auto start = expect<LiveCommands::Start>(unwrap(std::move(cli.command)), "expected Live Start, got ");
    check_eq(start.id, "waffle");
    check_eq(start.period, None);
}

ROOK_CASE(parse_live_start_period) {
    auto cli = unwrap(parse_cli({"rook", "live", "start", "waffle", "--period", "600"}));
    auto start = expect<LiveCommands::Start>(unwrap(std::move(cli.command)), "expected Live Start, got ");
    check_eq(start.id, "waffle");
    // The word "600" must arrive as a number. Some(600) is an optional int, converted to the
    // field's own type before comparing.
    check_eq(start.period, Some(600));
}

ROOK_CASE(parse_live_stop) {
    auto cli = unwrap(parse_cli({"rook", "live", "stop", "myid"}));
    auto stop_command = expect<LiveCommands::Stop>(unwrap(std::move(cli.command)), "expected Live Stop, got ");
    check_eq(stop_command.id, Some("myid"));
    check_false(stop_command.all, "all");
}

ROOK_CASE(parse_live_stop_all) {
    auto cli = unwrap(parse_cli({"rook", "live", "stop", "--all"}));
    auto stop_command = expect<LiveCommands::Stop>(unwrap(std::move(cli.command)), "expected Live Stop, got ");
    check_eq(stop_command.id, None);
    check_true(stop_command.all, "all");
}

ROOK_CASE(parse_live_list) {
    auto cli = unwrap(parse_cli({"rook", "live", "list"}));
    const auto command = unwrap(std::move(cli.command));
    const auto* list = find<LiveCommands::List>(command);
    // The condition is worked out before the call, with null checked before the fields.
    // expect_that takes only the result, plus the command, which it prints after the text on a
    // mismatch; check_matches would print no command.
    expect_that(command, list != nullptr && !list->all && !list->offline && !list->here, "expected Live List, got ");
}

ROOK_CASE(parse_live_commune) {
    auto cli = unwrap(parse_cli({"rook", "live", "commune", "selfid"}));
    auto commune = expect<LiveCommands::Commune>(unwrap(std::move(cli.command)), "expected Live Commune, got ");
    check_eq(commune.self_id, Some("selfid"));
}

ROOK_CASE(parse_live_commune_no_id) {
    auto cli = unwrap(parse_cli({"rook", "live", "commune"}));
    auto commune = expect<LiveCommands::Commune>(unwrap(std::move(cli.command)), "expected Live Commune, got ");
    check_eq(commune.self_id, None);
}

ROOK_CASE(parse_live_amend_signoff) {
    auto cli = unwrap(parse_cli({"rook", "live", "amend-signoff", "brindle", "extra", "work", "done"}));
    auto amend = expect<LiveCommands::AmendSignoff>(unwrap(std::move(cli.command)), "expected Live AmendSignoff, got ");
    check_eq(amend.self_id, "brindle");
    // The first word after the subcommand is the id, and the remaining ones are kept as separate
    // items in order. The braced list has no type of its own; it works because check_eq builds the
    // expected value in the field's type.
    check_eq(amend.message, {"extra", "work", "done"});
}

ROOK_CASE(parse_live_pulse_wait) {
    auto cli = unwrap(parse_cli({"rook", "live", "pulse-wait", "120"}));
    auto pulse = expect<LiveCommands::PulseWait>(unwrap(std::move(cli.command)), "expected Live PulseWait, got ");
    check_eq(pulse.seconds, 120);
}

ROOK_CASE(parse_live_list_psyches) {
    auto cli = unwrap(parse_cli({"rook", "live", "list-psyches"}));
    const auto command = unwrap(std::move(cli.command));
    expect_that(command, find<LiveCommands::ListPsyches>(command) != nullptr, "expected Live ListPsyches, got ");
}

ROOK_CASE(parse_live_context_save) {
    auto cli = unwrap(parse_cli({"rook", "live", "context-save", "selfid", "summary", "text"}));
    auto save = expect<LiveCommands::ContextSave>(unwrap(std::move(cli.command)), "expected Live ContextSave, got ");
    check_eq(save.self_id, "selfid");
    // With "selfid" taken as the id, two words are left, and they stay two items rather than one
    // joined text.
    check_eq(save.summary, {"summary", "text"});
}

ROOK_CASE(parse_live_psyche_download) {
    auto cli = unwrap(parse_cli({"rook", "live", "psyche-download", "selfid"}));
    auto download =
        expect<LiveCommands::PsycheDownload>(unwrap(std::move(cli.command)), "expected Live PsycheDownload, got ");
    check_eq(download.self_id, Some("selfid"));
}

ROOK_CASE(parse_live_clear_psyche) {
    auto cli = unwrap(parse_cli({"rook", "live", "clear-psyche", "selfid"}));
    auto clear = expect<LiveCommands::ClearPsyche>(unwrap(std::move(cli.command)), "expected Live ClearPsyche, got ");
    check_eq(clear.self_id, Some("selfid"));
}

ROOK_CASE(parse_live_revive) {
    auto cli = unwrap(parse_cli({"rook", "live", "revive", "myid"}));
    auto revive = expect<LiveCommands::Revive>(unwrap(std::move(cli.command)), "expected Live Revive, got ");
    check_eq(revive.id, "myid");
    // An absent --period leaves the optional empty; the parse fills in no number, unlike the
    // timeout of poll.
    check_eq(revive.period, None);
}

ROOK_CASE(parse_live_revive_period) {
    auto cli = unwrap(parse_cli({"rook", "live", "revive", "myid", "--period", "300"}));
    auto revive = expect<LiveCommands::Revive>(unwrap(std::move(cli.command)), "expected Live Revive, got ");
    check_eq(revive.id, "myid");
    check_eq(revive.period, Some(300));
}

// ---- rejection ----------------------------------------------------------------

// Any parse error will do; its kind and wording are the parser's business.
ROOK_CASE(reject_unknown_subcommand) {
    // The result is only asked whether it is ok and is not unwrapped, since unwrap would stop the
    // case on the very error it wants. Here stop is called directly and takes this line as the
    // failure's place.
    if (parse_cli({"rook", "foobar"}).ok()) stop("unknown subcommand 'foobar' should fail to parse");
}

// Takes the counter once more: 43 cases since the start make it 43 past the first slot, so slots 0
// to 42 are collected and sorted at compile time. It must stand after the last case, because a
// case below it would not be in the table.
constexpr auto cases = ROOK_CASE_TABLE();

// The count is written by hand; adding or removing a case means changing it.
static_assert(cases.size() == 43, "one entry per case");
// The test looks for a neighbouring pair in which the first name is not less than the second, so
// equal names fail as well. A name sorts before its own extensions: parse_send comes before
// parse_send_deferred.
static_assert(is_sorted_with_distinct_names(cases), "names are distinct and sorted byte-wise");
// Both ends depend on the names: a new case sorting before parse_ask_alias or after
// reject_unknown_subcommand must be named here.
static_assert(cases.front().name == "parse_ask_alias" && cases.back().name == "reject_unknown_subcommand");

}  // namespace

// The span owns nothing; it views the constant table, which lives as long as the program, so
// callers may keep it.
std::span<const Case> registry() {
    return cases;
}

}  // namespace rook::cli_parse
