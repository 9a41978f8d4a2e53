// A tiny suite for the frame's own test: one case that stops between two that
// pass, declared out of name order.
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

constexpr auto cases = ROOK_CASE_TABLE();

}  // namespace
}  // namespace rook::cli_parse

int main(int argc, char** argv) {
    return rook::cli_parse::run_cases(argc, argv, rook::cli_parse::cases);
}
