// Completions and a man page for a tree: what a build step runs once and
// installs beside the tool. The tree is the one the tool parses with, so
// neither can fall behind its command line. The generator's own command line
// is described as records, so `generate --help` and `generate bsh` answer as
// any tool's do.
#include <string>
#include <variant>

#include "argot/completion/scripts.hpp"
#include "argot/decl/decl.hpp"
#include "argot/output/manpage.hpp"
#include "argot/records/description.hpp"
#include "argot/run/run.hpp"
#include "os/native.hpp"

namespace generate {

constexpr argot::Arg tool_args[] = {argot::Arg::flag("verbose", "verbose").with_short('v')};
constexpr argot::Command tool{.name = "tool", .about = "Does one thing well", .args = tool_args};

// What to write: one subcommand each.
struct Bash {};
struct Zsh {};
struct Fish {};
struct Man {};
struct Output {
    using Variant = std::variant<Bash, Zsh, Fish, Man>;
    Variant value;
};
struct Cli {
    Output output;
};

using namespace argot::records;
// clang-format off
constexpr auto describe(For<Bash>) { return command<Bash>("bash", "Bash", "The bash completion script"); }
constexpr auto describe(For<Zsh>) { return command<Zsh>("zsh", "Zsh", "The zsh completion script"); }
constexpr auto describe(For<Fish>) { return command<Fish>("fish", "Fish", "The fish completion script"); }
constexpr auto describe(For<Man>) { return command<Man>("man", "Man", "The man page"); }
// clang-format on
constexpr auto describe(For<Cli>) {
    return command<Cli>("generate", "Cli", "Write the tool's completions or man page",
                        subcommands(&Cli::output, "output"))
        .subcommand_required()
        .help_when_no_args();
}

// clang-format off
std::string text_of(Bash) { return argot::render_completion(tool, argot::Shell::Bash); }
std::string text_of(Zsh) { return argot::render_completion(tool, argot::Shell::Zsh); }
std::string text_of(Fish) { return argot::render_completion(tool, argot::Shell::Fish); }
std::string text_of(Man) { return argot::render_manpage(tool, {}); }
// clang-format on

}  // namespace generate

int main(int argc, char** argv) {
    constexpr argot::Front front{"generate", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<generate::Cli>(argc, argv);
        if (!parsed) return parsed.status();  // help or an error: shown, status chosen
        return front.print(std::visit([](auto output) { return generate::text_of(output); }, parsed->output.value));
    });
}
