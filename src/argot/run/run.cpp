/*
 * Runs a program's command line from its raw arguments to an exit status. Front::run_parse first
 * answers a shell's completion request, then expands response files, reads settings from the
 * expanded words, and hands words and environment to the parse step. Errors met on the way go
 * through show, which picks stream and status with reply_to and colour and width with
 * presentation_for, and then through write, which turns a failed write into a failure status. The
 * free functions decide from their arguments alone, apart from presentation_for, which asks System
 * about the variables and the terminal.
 */
#include "argot/run/run.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "argot/completion/request.hpp"

namespace argot {

// Help and version requests travel as errors too, but are answers the user asked for: they go to
// standard output with the success status, while every other kind goes to the error stream as a
// usage error.
Reply reply_to(const ParseError& error) {
    if (error.kind == ErrorKind::DisplayHelp || error.kind == ErrorKind::DisplayVersion) {
        return {Stream::Out, success_status};
    }
    return {Stream::Err, usage_status};
}

// The tests run in order of precedence. An explicit choice beats every variable, and a non-empty
// no_color, a clicolor of "0" or a "dumb" term beats clicolor_force. Forcing therefore only makes
// up for a stream that is not a terminal.
bool colour_wanted(bool is_terminal, const ColourVariables& variables, ColourChoice choice) {
    if (choice != ColourChoice::Auto) return choice == ColourChoice::Always;
    if (variables.no_color && !variables.no_color->empty()) return false;
    if (variables.clicolor == "0" || variables.term == "dumb") return false;
    const bool forced = variables.clicolor_force && *variables.clicolor_force != "0";
    return is_terminal || forced;
}

// Scans the words without parsing them, so it works even where a parse would fail. The last
// occurrence wins: "prog --color never --color=always" gives "always". The result is a view into
// the caller's words.
std::optional<std::string_view> last_option_value(std::span<const std::string_view> words, std::string_view long_name) {
    if (long_name.empty() || words.empty()) return std::nullopt;
    const std::string name = "--" + std::string(long_name);
    std::optional<std::string_view> value;
    // Starts at 1 because the first word is the program's name.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "--") break;
        // A name that is the last word has no value to take, so an earlier value stands.
        if (word == name && i + 1 < words.size()) {
            // Steps over the value so that it is not read as an option itself: in "--color
            // --color=never" the value is "--color=never".
            value = words[++i];
        } else if (word.starts_with(name) && word.size() > name.size() && word[name.size()] == '=') {
            value = word.substr(name.size() + 1);
        }
    }
    return value;
}

// A missing option and any word other than these two both mean Auto; nothing is refused here.
ColourChoice colour_choice_in(std::span<const std::string_view> words, std::string_view long_name) {
    const std::optional<std::string_view> value = last_option_value(words, long_name);
    if (value == "always") return ColourChoice::Always;
    if (value == "never") return ColourChoice::Never;
    return ColourChoice::Auto;
}

// The terminal's own width comes first, and the variable counts only when that is missing or zero.
// Either way default_width is the upper limit, so a wide terminal does not stretch the text.
std::size_t help_width(std::optional<std::size_t> terminal_columns, std::optional<std::string_view> columns_variable) {
    std::size_t width = default_width;
    if (terminal_columns && *terminal_columns > 0) {
        width = *terminal_columns;
    } else if (columns_variable) {
        std::size_t columns = 0;
        const char* end = columns_variable->data() + columns_variable->size();
        // The whole variable must be a positive number: "80x" stops at the x, short of the end,
        // and leaves the default, as do "0" and a number too large for size_t.
        const auto [at, failure] = std::from_chars(columns_variable->data(), end, columns);
        if (failure == std::errc() && at == end && columns > 0) width = columns;
    }
    return std::min(width, default_width);
}

Presentation presentation_for(const System& system, Stream stream, ColourChoice choice) {
    const std::optional<std::string> no_color = system.variable("NO_COLOR");
    const std::optional<std::string> clicolor = system.variable("CLICOLOR");
    const std::optional<std::string> clicolor_force = system.variable("CLICOLOR_FORCE");
    const std::optional<std::string> term = system.variable("TERM");
    const std::optional<std::string> columns = system.variable("COLUMNS");
    const ColourVariables variables{
        .no_color = no_color,
        .clicolor = clicolor,
        .clicolor_force = clicolor_force,
        .term = term,
    };
    Presentation presentation{.width = help_width(system.terminal_width(stream), columns)};
    // The stream is asked to enable colour sequences only once colour is wanted; if it cannot, the
    // palette stays as it was.
    if (colour_wanted(system.is_terminal(stream), variables, choice) && system.enable_colour_sequences(stream)) {
        presentation.palette = ansi_palette;
    }
    return presentation;
}

int Front::show(const ParseError& error, ColourChoice choice) const {
    const Reply reply = reply_to(error);
    Presentation presentation = presentation_for(*system_, reply.stream, choice);
    presentation.messages = messages_;
    return write(reply.stream, error.display(presentation), reply.status);
}

namespace {

// The settings a completer's context falls back to, read when a value is
// first looked for: most requests ask no completer, and read no file. One
// that cannot be read gives none, so that completion still answers.
class SettingsWhenAsked final : public Settings {
   public:
    // Takes over the words but only refers to the source, the tree and the system, which must
    // outlive this object.
    SettingsWhenAsked(const SettingsSource& source, const Command& tree, std::vector<std::string> words,
                      const System& system)
        : source_(source), tree_(tree), words_(std::move(words)), system_(system) {}

    std::optional<Setting> setting(const Command& command, std::size_t arg) const override {
        if (!read_) {
            // Set before the read, so that a failed read is not tried again for the next value.
            read_ = true;
            const std::vector<std::string_view> views(words_.begin(), words_.end());
            if (Result<Owned<const Settings>> read = source_.read(tree_, views, system_)) {
                settings_ = std::move(read).value();
            }
        }
        return settings_ ? settings_->setting(command, arg) : std::nullopt;
    }

   private:
    const SettingsSource& source_;
    const Command& tree_;
    std::vector<std::string> words_;  // the program's name, then those before the cursor, unquoted
    const System& system_;
    mutable bool read_ = false;
    mutable Owned<const Settings> settings_;
};

}  // namespace

// Returns nothing when the request variable is unset or names no known shell, which tells
// run_parse to carry on with an ordinary parse. Otherwise the result is the exit status.
std::optional<int> Front::answer_completion(const Command& tree, std::span<const std::string_view> words) const {
    const std::optional<std::string> asked = system_->variable(completion::request_variable(program_));
    const std::optional<Shell> shell = asked ? completion::requesting_shell(*asked) : std::nullopt;
    if (!shell) return std::nullopt;
    // What a completer's context sees: the system's variables, then the
    // settings of the words before the cursor, as a parse of them would.
    const auto lookup = [this](std::string_view name) { return variable(name); };
    const Environment variables(lookup);
    const std::string text = settings_answer_ != nullptr ? (this->*settings_answer_)(tree, *shell, words, variables)
                                                         : answer_quietly(tree, *shell, words, variables);
    return write(Stream::Out, text, success_status);
}

// Needs settings_ to be set, as it is dereferenced here.
std::string Front::answer_with_settings(const Command& tree, Shell shell, std::span<const std::string_view> words,
                                        const Environment& variables) const {
    // The last word is the one being completed, so it is left out; an empty list has no last word
    // to drop.
    std::vector<std::string> before(words.begin(), words.empty() ? words.end() : words.end() - 1);
    if (shell == Shell::Bash) {
        for (std::size_t i = 1; i < before.size(); ++i) before[i] = completion::unquote_bash(before[i]);
    }
    const SettingsWhenAsked settings(*settings_, tree, std::move(before), *system_);
    return answer_quietly(tree, shell, words, variables.with_settings(settings));
}

std::string Front::answer_quietly(const Command& tree, Shell shell, std::span<const std::string_view> words,
                                  const Environment& environment) const {
    const auto after_name = words.empty() ? words : words.subspan(1);
    std::string text = "\n";  // nothing offered, where the completers could not be kept quiet
    // Thrown again once the streams are back, where they can be reported.
    bool out_of_memory = false;
    // Holds a copy of the message, since the exception is gone once its handler ends.
    std::optional<std::string> misuse;
    (void)system_->run_silenced([&] {
        try {
            text = completion::answer_request(tree, shell, after_name, environment);
        } catch (const std::bad_alloc&) {
            out_of_memory = true;
        } catch (const ProgrammingError& error) {
            misuse = error.what();
        }
    });
    if (out_of_memory) throw std::bad_alloc();
    if (misuse) throw ProgrammingError(*misuse);
    return text;
}

// The result of this write is dropped, as there is no further stream to report its failure on.
void Front::report(std::string_view problem) const {
    (void)system_->write_all(Stream::Err, std::string(program_) + ": " + std::string(problem) + "\n");
}

// The order matters: completion is answered before any response file or settings are read, and
// settings see the words that response files expanded to. A null tree skips both completion and
// settings.
int Front::run_parse(int argc, char** argv, const Command* tree, ParseStep step) const {
    return guard([&] {
        const Arguments arguments = system_->arguments(argc, argv);
        if (tree != nullptr) {
            if (const std::optional<int> answered = answer_completion(*tree, arguments.words())) return *answered;
        }
        // Declared outside the block because words below is a view into it, or into arguments,
        // until step returns.
        std::optional<ResponseWords> expanded;
        if (response_files_ != nullptr) {
            Result<ResponseWords> read = (this->*response_files_)(arguments.words());
            if (!read) return show_error_of(read.error(), arguments.words());
            expanded.emplace(std::move(read).value());
        }
        const std::span<const std::string_view> words = expanded ? expanded->words() : arguments.words();
        Owned<const Settings> settings;
        if (settings_ != nullptr && tree != nullptr) {
            Result<Owned<const Settings>> read = settings_->read(*tree, words, *system_);
            if (!read) return show_error_of(read.error(), words);
            settings = std::move(read).value();
        }
        const auto lookup = [this](std::string_view name) { return variable(name); };
        const Environment variables(lookup);
        return step(words, settings ? variables.with_settings(*settings) : variables);
    });
}

// Nothing is returned when output has no text, so the caller can go on. Otherwise the result is
// the status of printing, or guard's status if it ended without success before anything was
// printed.
std::optional<int> Front::print_ready_made(std::optional<std::string> (*output)(const void* root),
                                           const void* root) const {
    std::optional<int> printed;
    const int status = guard([&] {
        if (std::optional<std::string> text = output(root)) printed = print(*text);
        return success_status;
    });
    if (printed || status != success_status) return printed.value_or(status);
    return std::nullopt;
}

// The colour choice is scanned from the raw words because these errors arise before the parse step
// has run.
int Front::show_error_of(const ParseError& error, std::span<const std::string_view> words) const {
    return show(error, colour_choice_in(words, colour_option_));
}

Result<ResponseWords> Front::read_response_files(std::span<const std::string_view> words) const {
    const auto read = [this](std::string_view path) { return system_->read_file(path, max_response_file_bytes); };
    return expand_response_files(words, FileReader(read));
}

// The given status stands only if the text was written. A failure is reported on the error stream,
// with its cause if known, and failure_status replaces even a success status.
int Front::write(Stream stream, std::string_view text, int status) const {
    const std::optional<WriteFailure> failure = system_->write_all(stream, text);
    if (!failure) return status;
    std::string problem(stream == Stream::Out ? messages_->cannot_write_output : messages_->cannot_write_errors);
    if (!failure->cause.empty()) problem += ": " + failure->cause;
    report(problem);
    return failure_status;
}

}  // namespace argot
