/*
 * Words the failures of a case and ends it by throwing. A check builds its text with one of the
 * message functions and hands it to stop, whose Stop exception run_body turns into a Failure with
 * the check's place. A non-zero termination status takes another path: it becomes a Failure
 * without a place, and nothing is thrown.
 */
#include "cli_parse/frame.hpp"

namespace rook::cli_parse {

void stop(std::string message, SourceLocation where) {
    throw Stop{std::move(message), where};
}

std::string parse_error_message(const argot::ParseError& error) {
    return "called `Result::unwrap()` on an `Err` value: " + error.debug();
}

std::string absent_command_message() {
    return "called `Option::unwrap()` on a `None` value";
}

std::string mismatch_message(std::string_view text, const cli::Commands& command) {
    std::string message(text);
    cli::append_debug(message, command);
    return message;
}

std::string equality_message(std::string_view actual, std::string_view expected) {
    std::string message = "assertion `left == right` failed\n  left: ";
    message += actual;
    message += "\n right: ";
    message += expected;
    return message;
}

std::string truth_message(std::string_view name, bool expected) {
    // The text shows the condition that should have held: for "live", expected false, it ends in
    // "!live".
    return pattern_message(expected ? std::string(name) : "!" + std::string(name));
}

std::string pattern_message(std::string_view pattern) {
    return "assertion failed: " + std::string(pattern);
}

std::string status_message(int status) {
    return "the test returned a termination value with a non-zero status code (" + std::to_string(status) +
           ") which indicates a failure";
}

Outcome outcome_of_status(int status) {
    if (status == 0) return Outcome{};
    return Outcome{Failure{status_message(status), std::nullopt}};
}

}  // namespace rook::cli_parse
