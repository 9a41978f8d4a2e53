// What `main` does around a parse, once for every program: the command line
// as UTF-8, the parse, and every outcome that is not a record written where
// people and scripts expect it, laid out and coloured for where it goes, with
// the exit status to end with.
//
//     constexpr argot::Front front{"shelf", argot::os::native};
//
//     int main(int argc, char** argv) {
//         auto parsed = front.parse<shelf::Cli>(argc, argv);
//         if (!parsed) return parsed.status();  // help, version or an error: already shown
//         shelf::Cli& cli = *parsed;
//         ...
//         return front.print(text);  // 0, or 1 when the write failed
//     }
//
// `parse<Root>` takes the root record of a program described on the record
// layer (argot/records), and prints the ready-made records (completions, the
// man page) its line may choose. Or `parse(argc, argv, parse)`, where `parse` is any
// function from the words (program name first) to an argot::Result, such as
// argot::parse over a tree: `[](auto words) { return argot::parse(tree, words); }`.
//
// The front reads and writes only through the System it is given
// (system.hpp): argot::os::native, from the os library, in a program; a fake
// of its own in a test. The decisions (reply_to, colour_wanted, help_width)
// take plain values and need no system at all.
//
// The rules, for every program alike:
// - help or the version asked for: standard output, status 0;
// - help shown because nothing was given, and every error: standard error,
//   status 2 (usage_status);
// - a write that fails (a closed pipe, a full disk) or memory that runs out:
//   a one-line message "PROGRAM: ..." on standard error if it can still be
//   written, and status 1 (failure_status); never a success, never an abort;
// - help and errors wrap to the terminal of their stream (else COLUMNS, else
//   100; never wider than 100) and are coloured only as colour_wanted says;
// - a programming error (argot::ProgrammingError, a read of the match that
//   cannot be right): "PROGRAM: argot: programming error: ..." on standard
//   error, then an abort. It is a bug to fix, not an outcome to end on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "argot/completion/scripts.hpp"
#include "argot/decl/decl.hpp"
#include "argot/error/error.hpp"
#include "argot/error/messages.hpp"
#include "argot/parse/environment.hpp"
#include "argot/parse/match.hpp"
#include "argot/parse/response_files.hpp"
#include "argot/parse/result.hpp"
#include "argot/records/description.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/run/borrowed.hpp"
#include "argot/run/system.hpp"
#include "argot/text/owner.hpp"
#include "argot/text/style.hpp"

namespace argot {

inline constexpr int success_status = 0;
inline constexpr int failure_status = 1;  // the output could not be written, or memory ran out
inline constexpr int usage_status = 2;    // the command line was not understood, or was empty

// Where an outcome is written and the status the process then ends with.
struct Reply {
    Stream stream;
    int status;
};

// Help and version asked for go to stdout and succeed; help shown because
// nothing was given is a usage error like any other.
Reply reply_to(const ParseError& error);
inline constexpr Reply parsed_reply{Stream::Out, success_status};

// The variables by which people switch colour; nullopt when unset.
struct ColourVariables {
    std::optional<std::string_view> no_color{};
    std::optional<std::string_view> clicolor{};
    std::optional<std::string_view> clicolor_force{};
    std::optional<std::string_view> term{};
};

// What a program's own colour option (`--color always`) asks for.
enum class ColourChoice : std::uint8_t { Auto, Always, Never };

// Under Auto: colour only on a terminal, unless CLICOLOR_FORCE (set, not "0")
// asks for it anywhere; never with NO_COLOR non-empty, CLICOLOR=0 or
// TERM=dumb. Always and Never decide alone.
bool colour_wanted(bool is_terminal, const ColourVariables& variables, ColourChoice choice = ColourChoice::Auto);

// The choice the words (program name first) make with the option of this
// long name: its last value before "--", as `--color never` or
// `--color=never`, read as auto, always or never. Read from the words, not
// from a match, so it holds for an error the parse ends in too; any other
// value leaves it to Auto, and the parse says what is wrong with it.
ColourChoice colour_choice_in(std::span<const std::string_view> words, std::string_view long_name);
// The last value of the option of this long name before "--", as `--name
// value` or `--name=value`: how a front reads the options that decide how
// it parses, before the parse.
std::optional<std::string_view> last_option_value(std::span<const std::string_view> words, std::string_view long_name);

// The entry that a field of the record gives its member; none when no
// field describes it (or describes it as a group of subcommands). A copy,
// not an address: g++ with the sanitizers cannot compare an address with
// null while compiling.
template <class Record, class Member>
constexpr std::optional<Arg> entry_of(Member Record::*member) {
    std::optional<Arg> described;
    records::for_each_field<Record>([&](auto field) {
        constexpr const auto& one = decltype(field)::value;
        if constexpr (std::is_same_v<decltype(one.member), Member Record::*> &&
                      !records::is_subcommand_field<std::remove_cvref_t<decltype(one)>>) {
            if (one.member == member) described = records::NamedEntry<decltype(field)>::arg;
        }
    });
    return described;
}

constexpr bool is_option_with_long_name(const Arg& arg) {
    return !arg.long_name.empty() && arg.takes_value();
}

// Never defined: reached while compiling, each stops the build, the member
// or argument in the compiler's first lines.
void option_is_a_member_that_no_field_describes();
void option_is_not_an_option_with_a_long_name();

// An option that a front reads before it parses, named where it is
// declared and never spelt again: a record's member that a field describes
// as an option (`&Tool::config`), or an option of a tree. Made while
// compiling, so a member of no option stops the build.
class OptionName {
   public:
    template <class Record, class Member>
    consteval OptionName(Member Record::*member) {  // NOLINT: implicit by design
        const std::optional<Arg> described = entry_of(member);
        if (!described) option_is_a_member_that_no_field_describes();
        *this = OptionName(*described);
    }
    consteval OptionName(const Arg& option) : long_name_(option.long_name) {  // NOLINT: implicit by design
        if (!is_option_with_long_name(option)) option_is_not_an_option_with_a_long_name();
    }

    constexpr std::string_view long_name() const { return long_name_; }

   private:
    std::string_view long_name_{};
};

// What a front reads before it parses, for the arguments that neither the
// line nor a variable gives: a config file (argot/config/config.hpp).
class SettingsSource {
   public:
    // The settings for a parse of `words` (program name first) against
    // `tree`, read through `system`: `Owned<const Settings>::make<Mine>(...)`;
    // none (an empty Owned); or an error that ends the parse.
    virtual Result<Owned<const Settings>> read(const Command& tree, std::span<const std::string_view> words,
                                               const System& system) const = 0;

   protected:
    ~SettingsSource() = default;
};

// Never defined: reached while compiling, each stops the build, the member
// or argument in the compiler's first lines.
void colour_option_is_not_a_member_of_type_argot_ColourChoice();
void colour_option_is_a_member_that_no_field_describes();
void colour_option_is_not_an_option_with_a_long_name();
void colour_option_argument_is_not_an_option_with_a_long_name();

// The program's colour option, named where it is declared, never spelt
// again: a record's member (`&Tool::color`), which must be an option of type
// ColourChoice (its words auto, always and never), or an option of a tree.
// Made while compiling, so a member of another kind stops the build.
class ColourOption {
   public:
    template <class Record, class Member>
    consteval ColourOption(Member Record::*member) {  // NOLINT: implicit by design
        if constexpr (!std::is_same_v<Member, ColourChoice>) {
            if (member != nullptr) colour_option_is_not_a_member_of_type_argot_ColourChoice();
        } else {
            const std::optional<Arg> described = entry_of(member);
            if (!described) colour_option_is_a_member_that_no_field_describes();
            if (!is_option_with_long_name(*described)) colour_option_is_not_an_option_with_a_long_name();
            long_name_ = described->long_name;
        }
    }
    consteval ColourOption(const Arg& option) : long_name_(option.long_name) {  // NOLINT: implicit by design
        if (!is_option_with_long_name(option)) colour_option_argument_is_not_an_option_with_a_long_name();
    }

    constexpr std::string_view long_name() const { return long_name_; }

   private:
    std::string_view long_name_{};
};

// The terminal's columns, else COLUMNS when it is a positive number, else
// the default; never more than the default.
std::size_t help_width(std::optional<std::size_t> terminal_columns, std::optional<std::string_view> columns_variable);

// Width and palette for text bound for the stream, from the stream itself
// and the process's environment, as the system reports them.
Presentation presentation_for(const System& system, Stream stream, ColourChoice choice = ColourChoice::Auto);

// The body's status; when memory runs out, the one-line message is reported
// and the status is failure, instead of an abort. A programming error is no
// outcome of the command line: it is reported as it is, whatever the runtime's
// terminate handler would show, and the program aborts.
template <class Body, class Report>
int guarded(Body body, Report report, const Messages& messages = english) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        report(messages.out_of_memory);
        return failure_status;
    } catch (const ProgrammingError& error) {
        report(error.what());
        std::abort();
    }
}

// The record of a command line, or the status main returns once the
// outcome has been shown.
template <class Record>
class Parsed {
   public:
    explicit Parsed(Record record) : record_(std::move(record)) {}
    explicit Parsed(int status) : status_(status) {}

    bool has_record() const { return record_.has_value(); }
    explicit operator bool() const { return has_record(); }
    Record& operator*() & { return record_.value(); }
    const Record& operator*() const& { return record_.value(); }
    Record* operator->() { return &record_.value(); }
    const Record* operator->() const { return &record_.value(); }
    // Without a record: what was shown, as an exit status (with one,
    // success_status).
    int status() const { return status_; }

   private:
    // A front keeps the record where it is returned: moved about, a record
    // costs each program's build its moves, and each parse their work.
    friend class Front;
    Parsed() = default;
    void keep_status(int status) {
        record_.reset();
        status_ = status;
    }

    std::optional<Record> record_;
    int status_ = success_status;
};

// A program's front: its name, for the lines it reports about itself.
class Front {
   public:
    // `system`: what it reads and writes through, argot::os::native in a
    // program. `messages`: the table its errors and its own failures are
    // worded by.
    explicit constexpr Front(std::string_view program, const System& system, const Messages& messages = english)
        : program_(program), system_(&system), messages_(&messages) {}

    // The same front, with the program's colour option (`&Tool::color`):
    // errors and help of a parse follow what it says.
    constexpr Front with_colour_option(ColourOption option) const {
        Front copy = *this;
        copy.colour_option_ = option.long_name();
        return copy;
    }

    // The same front, reading a word @FILE as the words written in that
    // file (argot/parse/response_files.hpp): for programs whose lines can
    // outgrow what a system passes. A completion request is answered from
    // the words as typed.
    constexpr Front with_response_files() const {
        Front copy = *this;
        copy.response_files_ = &Front::read_response_files;
        return copy;
    }

    // The same front, with settings the parse falls back to after the
    // variables and before the defaults: `source` reads them before each
    // parse that has a tree (argot::config::FileSource: a config file).
    constexpr Front with_settings(const SettingsSource& source) const {
        Front copy = *this;
        copy.settings_ = &source;
        copy.settings_answer_ = &Front::answer_with_settings;
        return copy;
    }

    // Parses the process's command line into the root record and shows any
    // outcome that is not a record. A ready-made record chosen on the line
    // (records/ready_made.hpp: completions, man page) is printed like help:
    // standard output, status 0 (or 1 when the write fails). A shell that
    // asks the program to complete (argot/completion/request.hpp) is
    // answered instead, and no record comes back.
    template <class Root>
    Parsed<Root> parse(int argc, char** argv) const {
        Parsed<Root> parsed = parse(argc, argv, records::tree_of<Root>(),
                                    [](std::span<const std::string_view> words, const Environment& environment) {
                                        return records::parse<Root>(words, environment);
                                    });
        if (!parsed) return parsed;
        // Not asked of the description here: a program may compile
        // ready_made_output once, where its records are described.
        const auto output = [](const void* root) {
            return records::ready_made_output<Root>(*static_cast<const Root*>(root));
        };
        if (const std::optional<int> status = print_ready_made(output, &*parsed)) parsed.keep_status(*status);
        return parsed;
    }

    // The same with `parse` (words, program name first -> Result of a
    // record), answering completion requests from the tree it parses by.
    // A `parse` that also takes a `const Environment&` is handed the
    // system's variables, for arguments declared with_env:
    // `[](auto words, const argot::Environment& env) { return argot::parse(tree, words, env); }`.
    template <class Parse>
    auto parse(int argc, char** argv, const Command& tree, Parse&& parse) const {
        return parse_words(argc, argv, &tree, parse);
    }
    // The same without a tree: completion requests are not answered.
    template <class Parse>
    auto parse(int argc, char** argv, Parse&& parse) const {
        return parse_words(argc, argv, nullptr, parse);
    }

    // The body's status, or failure_status once running out of memory has
    // been reported.
    template <class Body>
    int guard(Body body) const noexcept {
        return guarded(
            body, [&](std::string_view problem) { report(problem); }, *messages_);
    }

    // Writes the text to standard output: success_status, or failure_status
    // once the failed write is reported.
    int print(std::string_view text) const { return write(Stream::Out, text, success_status); }
    // The error, or the help or version it carries, where it belongs, laid
    // out for that stream and coloured as `choice` and the stream say; the
    // status to end with.
    int show(const ParseError& error, ColourChoice choice = ColourChoice::Auto) const;
    // "PROGRAM: problem" on standard error, as a last resort: its own
    // failure has nowhere left to be reported.
    void report(std::string_view problem) const;
    const Messages& messages() const { return *messages_; }
    // When the process was started to complete a command line of the tree
    // (the program's PROGRAM_COMPLETE variable names a shell): the answer
    // written, and the status to end with. A completer's context sees the
    // system's variables and, with_settings, the settings the words before
    // the cursor lead to, read only once a completer looks for one.
    std::optional<int> answer_completion(const Command& tree, std::span<const std::string_view> words) const;

   private:
    // The one parse of the words a front runs, handed to run_parse, which
    // does all around it in the library: it keeps the record where its
    // caller reads it, or shows the error; the status to end with.
    using ParseStep = Borrowed<int(std::span<const std::string_view>, const Environment&)>;

    template <class Parse>
    auto parse_words(int argc, char** argv, const Command* tree, Parse& parse) const {
        using Outcome = decltype(call(parse, std::span<const std::string_view>{}, std::declval<const Environment&>()));
        using Record = std::remove_cvref_t<decltype(std::declval<Outcome&>().value())>;
        Parsed<Record> parsed;
        auto step = [&](std::span<const std::string_view> words, const Environment& environment) {
            Outcome outcome = call(parse, words, environment);
            if (!outcome) return show_error_of(outcome.error(), words);
            parsed.record_.emplace(std::move(outcome).value());
            return success_status;
        };
        const int status = run_parse(argc, argv, tree, step);
        if (!parsed) parsed.status_ = status;
        return parsed;
    }

    // Guarded, as guard() is: the words as UTF-8, a completion request
    // answered, response files and settings read, then the step run on the
    // words with the system's variables (and the settings).
    int run_parse(int argc, char** argv, const Command* tree, ParseStep step) const;
    // The error of a parse of `words`, shown as show() does, in the colour
    // the words choose.
    int show_error_of(const ParseError& error, std::span<const std::string_view> words) const;

    int write(Stream stream, std::string_view text, int status) const;
    // Guarded: the text of the ready-made record chosen in `root`, printed;
    // the status to end with, or nothing when the line chose none.
    std::optional<int> print_ready_made(std::optional<std::string> (*output)(const void* root), const void* root) const;
    Result<ResponseWords> read_response_files(std::span<const std::string_view> words) const;
    // The answer to a completion request (words: program name first), the
    // completers kept from writing; with the settings, read only when a
    // completer's context first looks for one.
    std::string answer_quietly(const Command& tree, Shell shell, std::span<const std::string_view> words,
                               const Environment& environment) const;
    std::string answer_with_settings(const Command& tree, Shell shell, std::span<const std::string_view> words,
                                     const Environment& variables) const;

    // The system's variables, read only when an argument asks for one.
    std::optional<std::string> variable(std::string_view name) const { return system_->variable(name); }

    template <class Parse>
    static auto call(Parse& parse, std::span<const std::string_view> words, const Environment& environment) {
        if constexpr (std::is_invocable_v<Parse&, std::span<const std::string_view>, const Environment&>) {
            return parse(words, environment);
        } else {
            return parse(words);
        }
    }

    std::string_view program_;
    const System* system_;
    const Messages* messages_;
    std::string_view colour_option_{};  // empty: none, colour as the stream says
    // Reached only through this, so that a program that reads no response
    // file links none of their reading.
    Result<ResponseWords> (Front::*response_files_)(std::span<const std::string_view>) const = nullptr;
    const SettingsSource* settings_ = nullptr;
    // Reached only through this, so that a program without settings links
    // none of their reading while it completes.
    std::string (Front::*settings_answer_)(const Command&, Shell, std::span<const std::string_view>,
                                           const Environment&) const = nullptr;
};

}  // namespace argot
