// Writes the completion scripts and the man page of a small tree whose names
// and texts are awkward for shells and roff, that nests deeper than rook, and
// that has what rook lacks: a global counted flag, a shown alias, a
// negatable flag and a delimited list.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion/register.hpp"
#include "argot/completion/request.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/output/manpage.hpp"

namespace {

using argot::Action;
using argot::Arg;
using argot::Command;
using argot::ValueType;

// The help texts hold brackets, a colon, a backslash, both kinds of quotes and a command
// substitution. A script that let the shell expand the last one would create a file named pwned.
constexpr Arg run_args[] = {
    Arg::positional("target").with_type(ValueType::Path).make_required(),
    Arg::option("out").with_type(ValueType::Path).with_help("Where [the] output: goes \\ here"),
    Arg::flag("dry_run", "dry-run").with_short('n').with_help("It's `safe` \u2014 \"really\" $(touch pwned)"),
    // Offered as --cache and --no-cache; once one is given, the other still.
    Arg::flag("cache", "cache").make_negatable().with_help("Reuse what [was] built"),
};
constexpr std::string_view run_aliases[] = {"go"};
// In roff a dot or a single quote at the start of a line begins a request. The first two lines of
// this text start with one each, so the second shows whether line starts inside a text are handled
// too, and the third brings a backslash, the roff escape character.
constexpr Command run{
    .name = "run", .about = ".starts with a dot\n'quoted line\nback\\slash", .aliases = run_aliases, .args = run_args};
// It stays in root_subs like the others, so only the hidden flag can keep it out of what is
// offered.
constexpr Command secret{.name = "secret", .about = "Hidden: not offered", .hidden = true};
// Here the command name itself holds a quote, so quoting only the descriptions would not be
// enough.
constexpr Command quoted{.name = "it's", .about = "A name with a quote: ' and $HOME"};
constexpr Arg leaf_args[] = {Arg::positional("words").with_action(Action::Append).make_trailing()};
constexpr Command leaf{.name = "leaf", .about = "Third level", .args = leaf_args};
// A command refers to its children by pointer, so each child is defined before the list that names
// it. The chain runs from leaf through inner to group, which makes `tool group inner leaf` the
// deepest path of the tree.
constexpr const Command* inner_subs[] = {&leaf};
constexpr Command inner{.name = "inner", .about = "Second level", .subcommands = inner_subs};
constexpr const Command* group_subs[] = {&inner};
constexpr Command group{.name = "group", .about = "First level", .subcommands = group_subs};
// low is also the start of lower, so a typed `low` is both a complete choice and a prefix that
// matches two.
constexpr std::string_view levels[] = {"low", "lower", "high"};
constexpr std::string_view shapes[] = {"round", "square", "it's"};
// The same levels are used in three ways: as a repeated positional, as the single value of an
// option, and as pieces between commas, as in `--tint low,high`.
constexpr Arg paint_args[] = {
    Arg::positional("shape").with_choices(shapes).make_required(),
    Arg::positional("more").with_choices(levels).with_action(Action::Append),
    Arg::option("level").with_short('l').with_choices(levels).with_help("How much paint"),
    Arg::option("tint").with_action(Action::Append).with_choices(levels).with_delimiter(','),
};
constexpr std::string_view paint_shown_aliases[] = {"draw"};
// This alias is set through visible_aliases, while run sets its own through aliases, so the tree
// has one of each kind.
constexpr Command paint{.name = "paint",
                        .about = "Choices for options and positionals",
                        .visible_aliases = paint_shown_aliases,
                        .args = paint_args};
// The words of tests/gen/hostile_words.txt, in its order: `gen-fixture
// words` prints them back for the checks to compare.
constexpr std::string_view hostile[] = {"two words",
                                        "it's",
                                        "say \"hi\"",
                                        "$HOME",
                                        "`touch pwned`",
                                        "$(touch pwned)",
                                        ";touch pwned;",
                                        "back\\slash",
                                        "a#hash",
                                        "*glob?",
                                        "{a,b}",
                                        "~tilde",
                                        "\u6771\u4eac",
                                        "na\u00efve caf\u00e9",
                                        "\u2018curly\u2019 \u201cdouble\u201d",
                                        "line\nbreak",
                                        "tab\there",
                                        "\x1b[31mred"};
// Choices for the positional after the hostile one. Should `two words` be taken as two words, its
// second half would already fill this place.
constexpr std::string_view hostile_next[] = {"one", "two"};
// The same words as pieces of one word: `--also plain,<word>`.
constexpr std::string_view hostile_pieces[] = {"plain",
                                               "two words",
                                               "it's",
                                               "say \"hi\"",
                                               "$HOME",
                                               "`touch pwned`",
                                               "$(touch pwned)",
                                               ";touch pwned;",
                                               "back\\slash",
                                               "a#hash",
                                               "*glob?",
                                               "{a,b}",
                                               "~tilde",
                                               "\u6771\u4eac",
                                               "na\u00efve caf\u00e9",
                                               "\u2018curly\u2019 \u201cdouble\u201d",
                                               "line\nbreak",
                                               "tab\there",
                                               "\x1b[31mred"};
// The hostile words come up both as a whole positional and as pieces after a comma, since a script
// has to quote in both places. --tag has no choices of its own, only a help text.
constexpr Arg pick_args[] = {
    Arg::positional("word").with_choices(hostile).make_required(),
    Arg::positional("next").with_choices(hostile_next),
    Arg::option("tag").with_short('t').with_help("Any word"),
    Arg::option("also").with_choices(hostile_pieces).with_action(Action::Append).with_delimiter(','),
};
constexpr Command pick{.name = "pick", .about = "Choices that fight back", .args = pick_args};
// Values completed by what they are, not by their type alone.
constexpr Arg keep_args[] = {
    Arg::positional("into").with_type(ValueType::Path).completes(argot::Complete::Directories),
    Arg::option("store").with_type(ValueType::Path).completes(argot::Complete::Directories).with_help("A folder"),
    Arg::option("editor").completes(argot::Complete::Executables).with_help("A command"),
    Arg::option("title").completes(argot::Complete::Nothing).with_help("Free text: not even a file"),
    Arg::option("log").completes(argot::Complete::Files).with_help("A file, though text"),
};
constexpr Command keep{.name = "keep", .about = "Values of each kind", .args = keep_args};
// Every command of the first level has to be listed here to be part of the tree; those below group
// are reached through it.
constexpr const Command* root_subs[] = {&run, &secret, &quoted, &group, &paint, &pick, &keep};
// A global counted flag: completed at every level, given any number of times.
constexpr Arg root_args[] = {
    Arg::flag("verbose", "verbose").with_short('v').counted().make_global().with_help("Say more")};
// Each mode of main that renders or answers something starts from this command.
constexpr Command root{
    .name = "tool", .about = "A fixture", .version = "0.1", .args = root_args, .subcommands = root_subs};

// As hostile_words.txt writes a word.
std::string escaped(std::string_view word) {
    // The backslash is doubled so that the result can be read only one way: a real newline becomes
    // \n, while a backslash followed by the letter n becomes \\n. Other bytes pass unchanged,
    // among them those of UTF-8 characters, which never equal one of these ASCII codes.
    std::string out;
    for (char c : word) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\x1b': out += "\\e"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// The environment is looked at before the arguments, because in a completion request the arguments
// are the words being completed and not a mode of this program.
int main(int argc, char** argv) {
    // Asked to complete, as a program on the run helper would be: the
    // checks try the fixture in both modes.
    if (const char* request = std::getenv("TOOL_COMPLETE")) {
        // If the variable is set but no shell comes back, the run goes on as an ordinary one.
        if (const auto shell = argot::completion::requesting_shell(request)) {
            // The program name is left out. The views point into argv, which outlives them.
            const std::vector<std::string_view> words(argv + 1, argv + argc);
            const std::string answer = argot::completion::answer_request(root, *shell, words);
            std::fwrite(answer.data(), 1, answer.size(), stdout);
            return 0;
        }
    }
    // Without an argument kind is empty, and since each branch below asks for an exact argc, the
    // run ends at the usage text.
    const std::string_view kind = argc >= 2 ? argv[1] : "";
    std::string text;
    // argc is compared before argv[2] is read, and the shell name is checked before the result is
    // dereferenced, so an unknown shell also ends at the usage text.
    if (kind == "register" && argc == 3 && argot::shell_named(argv[2])) {
        text = argot::render_registration(root, *argot::shell_named(argv[2]));
    } else if (argc == 2 && kind == "man") {
        text = argot::render_manpage(root, {});
    } else if (argc == 2 && kind == "words") {
        // Escaping keeps each word on one line, even the one with a newline in it, so the output
        // has as many lines as there are words.
        for (std::string_view word : hostile) text += escaped(word) + "\n";
    } else if (const auto shell = argot::shell_named(kind); argc == 2 && shell) {
        text = argot::render_completion(root, *shell);
    } else {
        // The usage goes to stderr, so a redirected stdout stays empty on failure.
        std::fputs("Usage: gen-fixture <bash|zsh|fish|powershell|man|words>, gen-fixture register <SHELL>\n", stderr);
        return 2;
    }
    // Written by its length, so no newline is added to what the generator gave.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
