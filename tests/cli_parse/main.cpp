/*
 * Runs the registered cases and exits with the harness's status.
 */
#include "cli_parse/harness.hpp"
#include "cli_parse/registry.hpp"

int main(int argc, char** argv) {
    return rook::cli_parse::run_cases(argc, argv, rook::cli_parse::registry());
}
