// A tiny suite for the frame's own test: one case that stops and one whose
// grammar reads wrongly, between cases that pass, declared out of name order.
#include "argot/parse/parser.hpp"
#include "argot/records/extract.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"
#include "cli_parse/frame.hpp"
#include "cli_parse/harness.hpp"

namespace rook::cli_parse {
namespace {

ROOK_BEGIN_CASES;

ROOK_CASE(second_passes) {}

ROOK_CASE(mode_is_listen) {
    check_eq(std::string("listn"), "listen");
}

ROOK_CASE(first_passes) {}

// As a grammar that dispatched `reboot` to Stop would: Stop's arguments read
// from reboot's match.
ROOK_CASE(reboot_read_as_stop) {
    const argot::Command root = cli::build_command_tree();
    auto matched = unwrap(argot::parse(root, std::vector<std::string_view>{"rook", "reboot"}));
    auto reboot = unwrap(matched.take_subcommand());
    (void)argot::records::extract_record<cli::Commands::Stop>(reboot.match);
}

constexpr auto cases = ROOK_CASE_TABLE();

}  // namespace
}  // namespace rook::cli_parse

int main(int argc, char** argv) {
    return rook::cli_parse::run_cases(argc, argv, rook::cli_parse::cases);
}
