// What a completion script needs to know of a command tree, in the terms of
// the scripts: per command, the words that select a subcommand, what to
// offer, which options take a value, and the positionals in order. Every
// shell's script is written from this and from nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/decl/decl.hpp"

namespace argot::completion {

// What a value offers: None for an option that takes none, any word, a path,
// or the words of a choice; and as declared (Arg::completes), a folder, a
// command, or nothing at all, where a shell would offer file names for any
// word.
enum class ValueKind : std::uint8_t { None, Text, Path, Words, Directory, Executable, Nothing };

// What an argument's value offers: its declared kind (Arg::completes), else
// what its type offers; None for a flag.
ValueKind kind_of(const Arg& arg);

struct Option {
    std::string long_name{};   // "--timeout", or empty
    std::string short_name{};  // "-m", or empty
    ValueKind kind = ValueKind::None;
    bool repeatable = false;
    bool ends_parse = false;  // answered at once, so nothing else on the line counts
    std::string about{};      // one line
    std::string value_name{};
    std::vector<std::string> words{};     // a choice's words, in the declared order
    char delimiter = '\0';                // a list's, between the pieces of one word: "amd64,arm"
    std::vector<std::string> excludes{};  // the names of the options it conflicts with
    bool global = false;                  // offered below its command too
    // Names the argument across the tree: its command's node and its first
    // name, so a global keeps its key below its command. A script marks the
    // keys that `marks` lists once the option is given, and offers no option
    // whose key is marked: one given that cannot repeat, or one in conflict
    // with one given.
    std::string key{};
    std::vector<std::string> marks{};

    std::vector<std::string> names() const;  // those it has, long first
};

struct Positional {
    ValueKind kind = ValueKind::Text;
    bool list = false;
    bool trailing = false;  // a list that takes every later word, dashes and all
    bool required = false;
    std::string value_name{};
    std::vector<std::string> words{};  // a choice's words, in the declared order
    char delimiter = '\0';             // as an option's
};

// The subcommand that shows the help of the command its words name.
struct HelpSubcommand {
    std::string word;
    std::string about;
};

using NodeId = std::size_t;

// A subcommand word as the scripts offer it, with the about of its command.
struct Offer {
    std::string word;
    std::string about;
};

struct Node {
    std::string name{};   // the word that names it, as declared
    std::string about{};  // one line
    std::string path{};   // "rook live", one line: for comments in the scripts
    bool group = false;   // it has subcommands, so its first plain word may select one
    // Every word that selects a child, names and aliases, in the parser's
    // order of search.
    std::vector<std::pair<std::string, NodeId>> words{};
    // The aliases that help shows beside the name: offered like it.
    std::vector<std::string> shown_aliases{};
    // What the scripts offer for its first plain word: the children that help
    // lists, in its order, each by its name and then its shown aliases.
    std::vector<Offer> offers{};
    std::optional<HelpSubcommand> help{};
    // Its own options, then the globals of the commands above it.
    std::vector<Option> options{};
    std::vector<Positional> positionals{};

    std::optional<NodeId> child(std::string_view word) const;
};

// A word that selects a child: the lookup that a script makes to walk down
// the words typed so far.
struct ChildRow {
    NodeId node;
    std::string word;
    NodeId child;
};

// A value that offers a choice's words: an option's, known by its names, or
// a positional's, known by its index from 0 among the node's positionals.
struct OptionNames {
    std::vector<std::string> names;  // long first
};
struct PositionalIndex {
    std::size_t index;
};
struct ChoiceRow {
    NodeId node;
    std::variant<OptionNames, PositionalIndex> of;
    std::vector<std::string> words;  // in the declared order
    // A delimited list's: a word completes its last piece, and a word that
    // holds the delimiter is not offered, as it would be read as two.
    char delimiter = '\0';
};

// The tree as a list, the root first; a NodeId is an index into `nodes`.
// A command that shows up again below itself is left out there, so a cyclic
// tree still gives a finite model. The rows are built once from the nodes,
// in node order, so that a shell's writer only spells them.
struct Model {
    std::string program;  // the root's name: the command the scripts complete
    std::vector<Node> nodes;
    std::vector<ChildRow> children{};
    std::vector<ChoiceRow> choices{};
};

Model build_model(const Command& root);

// The codes that the bash and fish programs test for: a value's kind as one
// letter (f none, t any word, p a path, w a choice's words, d a folder, x a
// command, n nothing at all), and a positional's as its letter with `*` for
// a list or `+` for one that takes every later word.
char kind_letter(ValueKind kind);
std::string positional_code(const Positional& positional);

// The letters of the declared kinds (d, x, n) that the model's values have,
// each once: what a script needs to handle beyond text, paths and words.
std::string declared_kinds(const Model& model);

// A program or registration file for a model with `kinds` (declared_kinds):
// a line that ends in `#if:LETTERS` is kept, without that mark, only where
// one of those kinds is declared; one that ends in `#unless:LETTERS` only
// where none is. A tree that declares no kind gets the file as it was, and
// every script carries only what its tree can ask for.
std::string for_kinds(std::string_view file, std::string_view kinds);

// A text on one line: line breaks, tabs and other control characters become
// single blanks, and none is left at the end.
std::string one_line(std::string_view text);

}  // namespace argot::completion
