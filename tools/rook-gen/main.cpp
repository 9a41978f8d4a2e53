// Writes rook's shell completions and man page from the command tree that
// parse_cli uses, so neither can fall behind the grammar. Its own command
// line is declared on the engine like any program's, so help, the version,
// suggestions and the exit statuses are those of every other front.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "argot/completion/register.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/output/manpage.hpp"
#include "argot/text/path.hpp"
#include "argot/records/path_member.hpp"
#include "argot/run/run.hpp"
#include "argot/text/text.hpp"
#include "argot/decl/validate.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"
#include "os/native.hpp"
#include "rook/manual.hpp"

namespace rook::gen {

// Where the text goes: the file, or standard output when none is given.
using Target = std::optional<std::filesystem::path>;

struct Bash {
    Target file;
};
struct Zsh {
    Target file;
};
struct Fish {
    Target file;
};
struct Man {
    Target file;
};
// The script that registers rook's own answers with a shell.
struct Register {
    std::string shell;
    Target file;
};
struct Output {
    using Variant = std::variant<Bash, Zsh, Fish, Man, Register>;
    Variant value;
};
struct Cli {
    Output output;
};

using namespace argot::records;

constexpr argot::Arg file =
    positional("file").with_help("The file to write, replaced whole (default: standard output)");

// clang-format off
constexpr auto describe(For<Bash>) { return command<Bash>("bash", "Bash", "Write the bash completion script", field(&Bash::file, file)); }
constexpr auto describe(For<Zsh>) { return command<Zsh>("zsh", "Zsh", "Write the zsh completion script", field(&Zsh::file, file)); }
constexpr auto describe(For<Fish>) { return command<Fish>("fish", "Fish", "Write the fish completion script", field(&Fish::file, file)); }
constexpr auto describe(For<Man>) { return command<Man>("man", "Man", "Write the man page", field(&Man::file, file)); }
// clang-format on
constexpr std::string_view shells[] = {"bash", "zsh", "fish", "powershell"};
constexpr auto describe(For<Register>) {
    return command<Register>("register", "Register",
                             "Write the script that has a shell ask rook itself for completions",
                             field(&Register::shell, positional("shell").make_required().with_choices(shells)),
                             field(&Register::file, file));
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("rook-gen", "Cli", "Write rook's shell completions and man page",
                        subcommands(&Cli::output, "output"))
        .with_version(description<cli::Cli>.version)
        .subcommand_required()
        .help_when_no_args();
}

static_assert(argot::check_tree<CommandOf<Cli>::command>());

std::string text_of(const Bash&) {
    return argot::render_completion(cli::build_command_tree(), argot::Shell::Bash);
}
std::string text_of(const Zsh&) {
    return argot::render_completion(cli::build_command_tree(), argot::Shell::Zsh);
}
std::string text_of(const Fish&) {
    return argot::render_completion(cli::build_command_tree(), argot::Shell::Fish);
}
std::string text_of(const Man&) {
    return argot::render_manpage(cli::build_command_tree(), {.exit_statuses = front::manual_exit_statuses(),
                                                             .examples = front::manual_examples()});
}

std::string text_of(const Register& output) {
    return argot::render_registration(cli::build_command_tree(), *argot::shell_named(output.shell));
}

int write_to(const argot::Front& front, std::string_view text, const Target& file) {
    if (!file) return front.print(text);
    // A file is replaced whole, so an interrupted build leaves no half a
    // script that the next build would take as up to date.
    if (argot::os::replace_file(*file, text)) return argot::success_status;
    front.report(
        argot::fill(front.messages().cannot_write_file, {{"file", argot::quote_debug(argot::utf8_of(*file))}}));
    return argot::failure_status;
}

}  // namespace rook::gen

int main(int argc, char** argv) {
    constexpr argot::Front front{"rook-gen", argot::os::native};
    return front.guard([&] {
        auto parsed = front.parse<rook::gen::Cli>(argc, argv);
        if (!parsed) return parsed.status();  // help, the version or an error: shown
        return std::visit(
            [&](const auto& output) { return rook::gen::write_to(front, rook::gen::text_of(output), output.file); },
            parsed->output.value);
    });
}
