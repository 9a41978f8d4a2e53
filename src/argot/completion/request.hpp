// Completion answered by the program itself. A shell's registration script
// (register.hpp) runs the program with the variable PROGRAM_COMPLETE set to
// the shell's name and the words of the line up to the cursor as its
// arguments, the last one being the word under the cursor (empty after a
// blank). The program answers on standard output and does nothing else:
//
//     files keep-order            <- the directives, blank-separated; the line may be empty
//     always<TAB>Colour always    <- a candidate, a tab and its description (none: no tab)
//     auto<TAB>Colour on a terminal
//
// Directives: `files` (complete file names as well), `dirs` (folder names),
// `commands` (the commands the shell can run), `nofiles` (not even file
// names where nothing is offered, which PowerShell would otherwise
// complete), `nospace` (add no blank after the word), `keep-order` (offer the
// candidates in this order rather than sorted). Candidates are whole words,
// unquoted, each beginning with the word under the cursor: the script quotes
// them for its shell. A candidate that could not be shown as it is (one
// holding a line break, a control, escape or bidi character, or bytes that
// are not UTF-8) is left out; a description is one line, escaped by the rule
// of argot/text/text.hpp.
//
// The answer reads the words with the parser itself (match_before_cursor),
// so it offers what a parse would accept there: not an option already given
// that cannot repeat, nor one in conflict with a given one, nothing but
// positionals after `--`, and the globals of the commands above.
//
//     argot::completion::Answer answer = argot::completion::answer(tool, {"send", "--ti"});
//     std::string text = argot::completion::render_answer(answer);  // "\n--timeout\t...\n"
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/scripts.hpp"
#include "argot/decl/decl.hpp"
#include "argot/parse/environment.hpp"

namespace argot::completion {

struct Directives {
    bool files = false;
    bool directories = false;
    bool commands = false;
    bool no_files = false;
    bool no_space = false;
    bool keep_order = false;
};

struct Answer {
    std::vector<Candidate> candidates;
    Directives directives{};
};

// `words`: those after the program's name, the last under the cursor.
// Completers run here, handed the values of the words before the cursor
// and `environment` (context.hpp): whatever one throws is caught and it
// offers nothing, but for a ProgrammingError, which is the program's fault.
Answer answer(const Command& root, std::span<const std::string_view> words, const Environment& environment = {});
Answer answer(const Command& root, std::initializer_list<std::string_view> words, const Environment& environment = {});

// The answer as the program writes it.
std::string render_answer(const Answer& answer);

// What the program writes when `shell` asks: bash hands the words over as
// they were typed (quotes, backslashes and all), which are read here as bash
// would read them, expanding nothing; the other shells hand them unquoted.
std::string answer_request(const Command& root, Shell shell, std::span<const std::string_view> words,
                           const Environment& environment = {});

// A word as bash would pass it to a program, quotes and backslashes taken
// away, nothing expanded; a quote left open runs to the end of the word.
std::string unquote_bash(std::string_view typed);

// The variable whose presence asks the program to complete: "ROOK_COMPLETE"
// for "rook" (letters upper-cased, anything but letters and digits as '_').
std::string request_variable(std::string_view program);

// The shell that the variable's value names; nullopt for any other value,
// which a program answers by parsing as usual.
std::optional<Shell> requesting_shell(std::string_view value);

}  // namespace argot::completion
