// libFuzzer target: any bytes become an argument vector for parse_cli, and
// every outcome is held to what callers rely on beyond "no crash":
// - the same vector parsed again, through the std::string overload, gives
//   the same outcome (equal records and renderings, or the same error);
// - a record renders as one line of valid UTF-8 that shows no code point
//   the escaping rule escapes (no C0 or C1 control, DEL, format character,
//   line or paragraph separator, combining mark…), whatever bytes the words
//   held;
// - help and version outcomes carry text to show, and the version its number;
// - an error's message, display and debug form are built without fault; the
//   debug form is one clean line, the display clean apart from the line
//   breaks of its own layout, and no word that holds such a character
//   appears in it verbatim;
// - whatever parses survives the round trip: to_args writes the record back
//   as a command line that parses to an equal record;
// - no exception leaves parse_cli.
//
// Input format: the first byte is the word separator; each following word
// ends at a separator or at the end of the input ("\nsetup\ntestid\n" is
// rook setup testid). A real argv cannot hold a NUL byte, but any other byte,
// line breaks included, can stand inside a word.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "argot/text/style.hpp"
#include "argot/text/text.hpp"
#include "argot/text/unicode.hpp"
#include "cli/command_line.hpp"
#include "cli/debug_line.hpp"
#include "cli/parse_cli.hpp"
#include "round_trip.hpp"
#include "shown_text.hpp"

namespace {

using fuzz_shown::holds_unsafe;
using fuzz_shown::is_clean;

using rook::cli::Cli;
using rook::cli::ErrorKind;
using rook::cli::ParseError;
using rook::cli::Result;

std::string show(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : " ") + argot::quote_debug(word);
    return out;
}

[[noreturn]] void fail(const std::vector<std::string>& words, std::string_view property, std::string_view detail) {
    const std::string line = show(words);
    std::fprintf(stderr, "\n*** %.*s\n*** argv: %s\n*** %.*s\n", static_cast<int>(property.size()), property.data(),
                 line.c_str(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::vector<std::string> words_of(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"rook"};
    if (size == 0) return words;
    const char separator = static_cast<char>(data[0]);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find(separator);
        words.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return words;
}

bool is_single_clean_line(std::string_view text) {
    return is_clean(text, false);
}

bool same_error(const ParseError& a, const ParseError& b) {
    return a.kind == b.kind && a.message() == b.message() && a.usage == b.usage && a.tip() == b.tip();
}

void check_same(const std::vector<std::string>& words, const Result<Cli>& first, const Result<Cli>& again,
                std::string_view how) {
    if (first.ok() != again.ok()) fail(words, how, "one parse succeeded and the other failed");
    if (first.ok()) {
        if (!(first.value() == again.value())) fail(words, how, "records differ");
        const std::string a = rook::cli::debug(first.value());
        const std::string b = rook::cli::debug(again.value());
        if (a != b) fail(words, how, a + "\nvs\n" + b);
    } else if (!same_error(first.error(), again.error())) {
        fail(words, how, first.error().debug() + "\nvs\n" + again.error().debug());
    }
}

void check_record(const std::vector<std::string>& words, const Cli& cli) {
    const std::string whole = rook::cli::debug(cli);
    if (!is_single_clean_line(whole)) fail(words, "record rendering is not one clean line", whole);
    if (cli.command) {
        const std::string command = rook::cli::debug(*cli.command);
        if (!is_single_clean_line(command)) fail(words, "command rendering is not one clean line", command);
    }
    if (const auto reason = rook::cli::unrepresentable(cli)) {
        fail(words, "a parsed record is reported as having no command line", *reason);
    }
    if (const auto problem = rook::cli::round_trip_problem(cli)) fail(words, "the round trip fails", *problem);
}

void check_error(const std::vector<std::string>& words, const ParseError& error) {
    const std::string debug = error.debug();
    if (!is_single_clean_line(debug)) fail(words, "error debug form is not one clean line", debug);
    if (!argot::is_valid_utf8(error.message())) fail(words, "error message is not valid UTF-8", debug);
    const std::string display = error.display();
    if (error.is_display_request()) {
        if (error.message().empty()) fail(words, "help or version outcome without text", debug);
        if (display != error.message()) fail(words, "help or version display differs from its text", display);
        if (!is_clean(display, true)) fail(words, "help or version shows an unsafe character", debug);
        if (error.kind == ErrorKind::DisplayVersion && error.message().find("1.10.10") == std::string::npos) {
            fail(words, "version outcome without the version", debug);
        }
    } else {
        if (error.message().empty()) fail(words, "error without a message", debug);
        if (!display.starts_with("error: ")) fail(words, "error display does not start with 'error: '", display);
        if (!is_clean(display, true)) fail(words, "error display shows an unsafe character raw", debug);
        for (const std::string& word : words) {
            if (holds_unsafe(word) && display.find(word) != std::string::npos) {
                fail(words, "error display holds a word verbatim", argot::quote_debug(word));
            }
        }
    }
    // Laid out narrow and in colour, the words of the line wrap without fault.
    const std::string styled =
        error.display(argot::Presentation{.width = words.size() % 50, .palette = argot::ansi_palette});
    if (!argot::is_valid_utf8(styled)) fail(words, "styled display is not valid UTF-8", styled);
}

void run_one(const std::vector<std::string>& words) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    const Result<Cli> first = rook::cli::parse_cli(std::span<const std::string_view>(views));
    const Result<Cli> again = rook::cli::parse_cli(std::span<const std::string>(words));
    check_same(words, first, again, "two parses of one vector (as string_view, then as string) disagree");
    if (first.ok()) {
        check_record(words, first.value());
    } else {
        check_error(words, first.error());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = words_of(data, size);
    try {
        run_one(words);
    } catch (const std::exception& e) {
        fail(words, "an exception escaped", e.what());
    } catch (...) {
        fail(words, "an exception escaped", "not a std::exception");
    }
    return 0;
}
