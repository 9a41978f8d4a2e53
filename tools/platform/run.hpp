// What `main` does around a parse, once for every program: the command line
// as UTF-8, the parse, and the outcomes that are not a record written where
// people and scripts expect them, with the exit status to end with.
//
//     int main(int argc, char** argv) {
//         auto parsed = rook::platform::parse_command_line(argc, argv, my_tool::parse);
//         if (!parsed) return parsed.status();  // help, version or an error: shown
//         const my_tool::Cli& cli = *parsed;
//         ...
//         return rook::platform::print(render(cli));  // 0, or 1 when the write failed
//     }
//
// `parse` is any function from the words (program name first) to an
// argot::Result: argot::parse over a tree, or a record layer's own parse.
//
// The rules, for every program alike:
// - help or the version asked for: standard output, status 0;
// - help shown because nothing was given, and every error: standard error,
//   status 2 (usage_status);
// - a write that fails (a closed pipe, a full disk) or memory that runs out:
//   a one-line message on standard error if it can still be written, and
//   status 1 (failure_status); never a success, never an abort.
#pragma once

#include <cerrno>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/error.hpp"
#include "platform/platform.hpp"

namespace rook::platform {

inline constexpr int success_status = 0;
inline constexpr int failure_status = 1;  // output not written, or memory ran out
inline constexpr int usage_status = 2;    // the command line was not understood, or was empty

// Where a parse outcome that is not a record goes, and how the process ends.
struct Reply {
    Stream stream;
    int status;
};

// Help and version asked for go to standard output and succeed; help shown
// because nothing was given is a usage error like any other.
constexpr Reply reply_to(argot::ErrorKind kind) {
    if (kind == argot::ErrorKind::DisplayHelp || kind == argot::ErrorKind::DisplayVersion) {
        return {Stream::Out, success_status};
    }
    return {Stream::Err, usage_status};
}

// One line on standard error, as a last resort: its own failure has nowhere
// left to be reported.
inline void report_problem(std::string_view problem) {
    (void)write_all(Stream::Err, "error: " + std::string(problem) + "\n");
}

// Writes the text; on failure reports it and answers failure_status, else
// `status`.
inline int write_or_report(Stream stream, std::string_view text, int status = success_status) {
    errno = 0;
    if (write_all(stream, text)) return status;
    const int cause = errno;
    std::string problem = stream == Stream::Out ? "cannot write to standard output" : "cannot write to standard error";
    if (cause != 0) problem += std::string(": ") + std::strerror(cause);
    report_problem(problem);
    return failure_status;
}

// Standard output, with the status a program ends with.
inline int print(std::string_view text) {
    return write_or_report(Stream::Out, text);
}

// Shows the error (or the help or version it carries) where it belongs and
// answers the status to end with.
inline int show(const argot::ParseError& error) {
    const Reply reply = reply_to(error.kind);
    return write_or_report(reply.stream, error.display(), reply.status);
}

// The record of a command line, or the status main returns once the
// outcome has been shown.
template <class Record>
class Parsed {
   public:
    explicit Parsed(Record record) : state_(std::move(record)) {}
    explicit Parsed(int status) : state_(status) {}

    bool has_record() const { return state_.index() == 0; }
    explicit operator bool() const { return has_record(); }
    Record& operator*() & { return std::get<0>(state_); }
    const Record& operator*() const& { return std::get<0>(state_); }
    Record* operator->() { return &std::get<0>(state_); }
    const Record* operator->() const { return &std::get<0>(state_); }
    // Only without a record: what has been shown, as an exit status.
    int status() const { return std::get<1>(state_); }

   private:
    std::variant<Record, int> state_;
};

// Parses the process's command line with `parse` (words -> argot::Result of
// a record) and shows any outcome that is not a record.
template <class Parse>
auto parse_command_line(int argc, char** argv, Parse&& parse) {
    using Outcome = decltype(parse(std::span<const std::string_view>{}));
    using Record = std::remove_cvref_t<decltype(std::declval<Outcome&>().value())>;
    try {
        const std::vector<std::string> words = utf8_arguments(argc, argv);
        const std::vector<std::string_view> views(words.begin(), words.end());
        Outcome outcome = parse(std::span<const std::string_view>(views));
        if (outcome) return Parsed<Record>(std::move(outcome).value());
        return Parsed<Record>(show(outcome.error()));
    } catch (const std::bad_alloc&) {
        report_problem("out of memory");
        return Parsed<Record>(failure_status);
    }
}

}  // namespace rook::platform
