// Completions and a man page for a tree: what a build step runs once and
// installs beside the tool. The tree is the one the tool parses with, so
// neither can fall behind its command line. (A tool on records adds
// argot::records::Completions and ManPage to its own commands instead; this
// one writes them for a tree declared by hand.) The generator's own command
// line is described as records, so `generate --help` and `generate
// completions bsh` answer as any tool's do.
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

// What to write: `completions <SHELL>`, a choice of every shell the engine
// completes, or `man`.
struct Completions {
    argot::Shell shell;
};
struct Man {};
struct Generate {
    std::variant<Completions, Man> output;
};

using namespace argot::records;
constexpr auto describe(For<Completions>) {
    return command<Completions>("The completion script for a shell",
                                field(&Completions::shell, positional().make_required()));
}
constexpr auto describe(For<Man>) {
    return command<Man>("The man page");
}
constexpr auto describe(For<Generate>) {
    return command<Generate>("Write the tool's completions or man page", subcommands(&Generate::output))
        .subcommand_required()
        .help_when_no_args();
}

std::string text_of(const Completions& completions) {
    return argot::render_completion(tool, completions.shell);
}
std::string text_of(const Man&) {
    return argot::render_manpage(tool, {});
}

}  // namespace generate

int main(int argc, char** argv) {
    constexpr argot::Front front{"generate", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<generate::Generate>(argc, argv);
        if (!parsed) return parsed.status();  // help or an error: shown, status chosen
        return front.print(std::visit([](const auto& output) { return generate::text_of(output); }, parsed->output));
    });
}
