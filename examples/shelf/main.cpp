// shelf keeps track of books, or would: it prints the record its command line
// makes. Its command line is described once, as records; the parse, help,
// errors, exit statuses and shell completions all follow from that.
#include <cstdint>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "argot/completion/context.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/run/run.hpp"
#include "os/native.hpp"

namespace shelf {

// A choice: its words are its enumerators', `auto`, `always` and `never`.
enum class Color { Auto, Always, Never };

// Titles known only when it runs, offered when a shell asks shelf itself
// (`shelf completions bash --dynamic`): the wish list SHELF_WISHLIST names,
// in the environment the parse sees.
std::vector<argot::Candidate> wished_titles(const argot::CompletionContext& context) {
    std::vector<argot::Candidate> titles;
    std::ifstream in(context.variable("SHELF_WISHLIST").value_or(""));
    for (std::string title; std::getline(in, title);) titles.push_back({title, "on the wish list"});
    return titles;
}

// One record per command; a member's type says what kind of argument it is,
// its name what the argument is called (`limit`: --limit <LIMIT>), and the
// record's type the command's name (`List`: list).
struct List {
    std::uint32_t limit = 20;  // an initialiser is the default: [default: 20]
    bool all = false;          // a flag
    bool reverse = false;
};
struct Add {
    std::vector<std::string> titles;  // a list
};
// The program itself: `shelf`.
struct Shelf {
    std::uint8_t verbose = 0;  // how often -v was given
    Color color = Color::Auto;
    // The subcommands; `completions <SHELL>` and `man` print shelf's completion script and man page.
    std::variant<List, Add, argot::records::Completions, argot::records::ManPage> command;
};

// Each record's description: texts, and one entry per member.
using namespace argot::records;
constexpr auto describe(For<List>) {
    return command<List>("List the books on the shelf",
                         field(&List::limit, option().with_short('n').with_help("Show at most this many")),
                         field(&List::all, flag().with_help("Show every book")).conflicts_with(&List::limit),
                         field(&List::reverse, flag().with_help("Newest first")))
        .visible_alias("ls");
}
constexpr auto describe(For<Add>) {
    return command<Add>(
        "Put books on the shelf",
        field(&Add::titles,
              positional().with_id("title").make_required().with_help("Their titles").with_completer(wished_titles)));
}
constexpr auto describe(For<Shelf>) {
    return command<Shelf>("Keep track of books",
                          field(&Shelf::verbose,
                                flag().with_short('v').counted().make_global().with_help("Say more, -vv more still")),
                          field(&Shelf::color, option().with_help("When to colour")), subcommands(&Shelf::command))
        .with_version("0.2.0")
        .subcommand_required()
        .help_when_no_args();
}

}  // namespace shelf

int main(int argc, char** argv) {
    constexpr argot::Front front{"shelf", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<shelf::Shelf>(argc, argv);
        if (!parsed) return parsed.status();  // help, version, completions or an error: shown, status chosen
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
