// What is wrong with a file that stands in for words: a response file
// (@FILE) or a config file, or one of its settings. Facts only, worded by
// the message table (messages.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace argot {

// Why a file that stands in for words gives none: a response file (@FILE)
// or a config file, or one of its settings.
enum class FileProblem : std::uint8_t {
    Unreadable,  // the system's words for why are the cause
    TooLarge,
    NotUtf8,
    OpenQuote,         // a quote that the file never closes
    LoneEscape,        // a backslash at the very end, escaping nothing
    TooDeep,           // files naming files, past the limit
    Cycle,             // a file that names itself, directly or through others
    Syntax,            // a config file that is no TOML: the reader's words are the cause
    UnknownKey,        // a key that names no option of its table's command
    WrongType,         // a value of another TOML type than the option takes
    NotATable,         // a subcommand given a value, not a table of its own
    ControlCharacter,  // a config file holding one raw, which TOML never allows
    BareNonAscii,      // a character past ASCII outside a string, a quoted key or a comment
};

// The file, where in it, and what is wrong there.
struct FileFault {
    FileProblem problem = FileProblem::Unreadable;
    std::string name{};    // the file as named
    std::string cause{};   // Unreadable, Syntax: the system's or the reader's words, if any
    std::size_t line = 0;  // from 1; 0: nowhere in particular
    std::size_t column = 0;
    std::size_t limit = 0;                 // TooLarge: bytes; TooDeep: files
    std::string key{};                     // a config file's key, as it names it
    std::string table{};                   // the table the key stands in, dotted; empty at the top
    std::string_view expected{};           // WrongType: the TOML types taken
    std::string_view found{};              // WrongType: the TOML type given
    std::optional<std::string> similar{};  // UnknownKey: a key close to it
};

}  // namespace argot
