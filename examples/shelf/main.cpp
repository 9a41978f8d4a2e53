// shelf keeps track of books, or would: it prints the record its command line
// makes. Its command line is described once, as records; the parse, help,
// errors, exit statuses and shell completions all follow from that.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/completion/register.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "argot/decl/validate.hpp"
#include "os/native.hpp"

namespace shelf {

enum class Color { Auto, Always, Never };
// One line makes the enum a choice: help, errors, completions and the rendering use its words.
constexpr auto words(argot::records::For<Color>) {
    return std::array{std::pair{Color::Auto, "auto"}, std::pair{Color::Always, "always"},
                      std::pair{Color::Never, "never"}};
}

constexpr std::string_view shells[] = {"bash", "zsh", "fish", "powershell"};

// Titles known only when it runs, offered when a shell asks shelf itself:
// those of the wish list that SHELF_WISHLIST names, one a line.
std::vector<argot::Candidate> wished_titles(std::string_view /*partial*/, std::span<const std::string_view> /*words*/) {
    std::vector<argot::Candidate> titles;
    const char* list = std::getenv("SHELF_WISHLIST");
    std::ifstream in(list != nullptr ? list : "");
    for (std::string title; std::getline(in, title);) titles.push_back({title, "on the wish list"});
    return titles;
}

// One record per command; a member's type says what kind of argument it is.
struct List {
    std::uint32_t limit = 20;  // an initialiser is the default: [default: 20]
    bool all = false;          // a flag
    bool reverse = false;
};
struct Add {
    std::vector<std::string> titles;  // a list
};
struct Completions {
    std::string shell;
    bool dynamic = false;
};
struct Commands {
    using Variant = std::variant<List, Add, Completions>;
    Variant value;
};
struct Cli {
    std::uint8_t verbose = 0;  // how often -v was given
    Color color = Color::Auto;
    Commands command;
};

// Each record's description: names and texts, one entry per member.
using namespace argot::records;
constexpr auto describe(For<List>) {
    return command<List>(
               "list", "List", "List the books on the shelf",
               field(&List::limit, option("limit", "limit").with_short('n').with_help("Show at most this many")),
               field(&List::all, flag("all", "all").conflicts_with("limit").with_help("Show every book")),
               field(&List::reverse, flag("reverse", "reverse").with_help("Newest first")))
        .visible_alias("ls");
}
constexpr auto describe(For<Add>) {
    return command<Add>(
        "add", "Add", "Put books on the shelf",
        field(&Add::titles,
              positional("title").make_required().with_help("Their titles").with_completer(wished_titles)));
}
constexpr auto describe(For<Completions>) {
    return command<Completions>(
        "completions", "Completions", "Print the completion script for a shell",
        field(&Completions::shell, positional("shell").with_choices(shells)),
        field(&Completions::dynamic, flag("dynamic", "dynamic").with_help("One that asks shelf itself")));
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("shelf", "Shelf", "Keep track of books",
                        field(&Cli::verbose, flag("verbose", "verbose")
                                                 .with_short('v')
                                                 .counted()
                                                 .make_global()
                                                 .with_help("Say more, -vv more still")),
                        field(&Cli::color, option("color", "color").with_help("When to colour")),
                        subcommands(&Cli::command, "command"))
        .with_version("0.2.0")
        .subcommand_required()
        .help_when_no_args();
}

// The tree the parser, help and completions read, in static storage. A
// duplicate name or a conflict naming nothing would stop the build here.
constexpr argot::Command tree = CommandOf<Cli>::command;
static_assert(argot::check_tree<tree>());

}  // namespace shelf

int main(int argc, char** argv) {
    constexpr argot::Front front{"shelf", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<shelf::Cli>(argc, argv);
        if (!parsed) return parsed.status();  // help, version or an error: shown, status chosen
        if (const auto* completions = std::get_if<shelf::Completions>(&parsed->command.value)) {
            const argot::Shell shell = *argot::shell_named(completions->shell);
            return front.print(completions->dynamic ? argot::render_registration(shelf::tree, shell)
                                                    : argot::render_completion(shelf::tree, shell));
        }
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
