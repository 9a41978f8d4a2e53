// shelf keeps track of books, or would: it shows what each command line asks
// for. Two subcommands, a choice, completions, and the run helper's streams
// and exit statuses; everything a tool of one's own needs from the engine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "argot/completion.hpp"
#include "argot/decl.hpp"
#include "argot/match.hpp"
#include "argot/parser.hpp"
#include "argot/text.hpp"
#include "argot/validate.hpp"
#include "platform/run.hpp"

namespace {

using argot::Arg;
using argot::Command;
using argot::ValueType;

// ---- the command line, declared once ----------------------------------------

constexpr std::string_view genres[] = {"fiction", "poetry", "history"};
constexpr Arg add_args[] = {
    Arg::positional("title").make_required().with_help("The book's title"),
    Arg::option("genre", "genre")
        .with_short('g')
        .with_choices(genres)
        .with_default("fiction")
        .with_help("Which shelf it goes on"),
};
constexpr Command add{.name = "add", .about = "Put a book on the shelf", .args = add_args};

constexpr Arg list_args[] = {
    Arg::option("limit", "limit").with_type(ValueType::U32).with_help("Show at most this many books"),
    Arg::flag("reverse", "reverse").with_help("Newest first"),
};
constexpr Command list{.name = "list", .about = "List the books on the shelf", .args = list_args};

constexpr std::string_view shells[] = {"bash", "zsh", "fish"};
constexpr Arg shelf_args[] = {
    Arg::option("completions", "completions").with_choices(shells).with_help("Print the completion script for a shell"),
};
constexpr const Command* shelf_commands[] = {&add, &list};
constexpr Command shelf{.name = "shelf",
                        .about = "Keep track of books",
                        .version = "0.1.0",
                        .help_when_no_args = true,
                        .args = shelf_args,
                        .subcommands = shelf_commands};

// A duplicate name, a conflict naming nothing, a misplaced positional: each
// would stop the build here, naming the command and the argument.
static_assert(argot::check_tree<shelf>());

// ---- what each command does ----------------------------------------------------

std::string run_add(argot::Match& match) {
    // Both are there: the title is required, the genre has a default.
    const std::string title = *match.take_one<std::string>("title");
    const std::string genre = *match.take_one<std::string>("genre");
    return "added " + argot::quote_word(title) + " to " + genre + "\n";
}

std::string run_list(argot::Match& match) {
    const std::optional<std::uint32_t> limit = match.take_one<std::uint32_t>("limit");
    const bool reverse = *match.take_one<bool>("reverse");
    std::string out = reverse ? "listing newest first" : "listing oldest first";
    if (limit) out += ", at most " + std::to_string(*limit);
    return out + "\n";
}

std::string completions(std::string_view shell) {
    return argot::render_completion(shelf, *argot::shell_named(shell));
}

}  // namespace

int main(int argc, char** argv) {
    constexpr rook::platform::Front front{"shelf"};
    return front.guard([&] {
        auto parsed =
            front.parse(argc, argv, [](std::span<const std::string_view> words) { return argot::parse(shelf, words); });
        if (!parsed) return parsed.status();  // help, version or an error, already shown

        argot::Match& root = *parsed;
        if (auto shell = root.take_one<std::string>("completions")) return front.print(completions(*shell));
        auto sub = root.take_subcommand();
        if (!sub) {
            return front.show(
                argot::own_error(argot::ErrorKind::MissingSubcommand, "a subcommand is required but none was given"));
        }
        return front.print(sub->name == "add" ? run_add(sub->match) : run_list(sub->match));
    });
}
