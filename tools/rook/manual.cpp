/*
 * Holds the exit statuses and example command lines of rook's man page as constant tables, which
 * rook-gen passes to render_manpage. The status numbers come from the run helper's constants,
 * while the wording beside them is kept by hand.
 */
#include "rook/manual.hpp"

#include "argot/run/run.hpp"

namespace rook::front {

using argot::failure_status;
using argot::success_status;
using argot::usage_status;

namespace {

constexpr argot::ManExitStatus exit_statuses[] = {
    {success_status, "The command line was understood, or help or the version was asked for and shown."},
    {failure_status,
     "The output could not be written (a closed pipe, a full disk), or memory ran out; a "
     "one-line message on standard error says which, when it can still be written."},
    {usage_status,
     "The command line was not understood, or gave nothing at all (the help is then shown on "
     "standard error)."},
};

// The status 2 in the third text is typed out, so it does not follow usage_status.
constexpr argot::ManExample examples[] = {
    {"rook poll myid --session-id abc-123-uuid", "Shows the record that the command line parses into."},
    {"rook live amend-signoff brindle note --period 5",
     "Everything after the first word of the message belongs to it, words that look like options too."},
    {"rook sen x", "Fails with status 2 and suggests the subcommand meant: send."},
    {"rook help live", "Shows the help of the live subcommands."},
};

}  // namespace

// The span views a static array, so it stays valid after the return.
std::span<const argot::ManExitStatus> manual_exit_statuses() {
    return exit_statuses;
}

std::span<const argot::ManExample> manual_examples() {
    return examples;
}

}  // namespace rook::front
