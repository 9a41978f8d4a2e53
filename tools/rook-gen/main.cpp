// Writes rook's shell completions and man page from the command tree that
// parse_cli uses, so neither can fall behind the grammar. Its own command
// line is declared on the engine like any program's, so help, the version,
// suggestions and the exit statuses are those of every other front.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "argot/completion/register.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/output/manpage.hpp"
#include "argot/records/path_member.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/run/run.hpp"
#include "argot/text/path.hpp"
#include "argot/text/text.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"
#include "os/files.hpp"
#include "os/native.hpp"
#include "rook/manual.hpp"

namespace rook::gen {

// Where the text goes: the file, or standard output when none is given.
using Target = std::optional<std::filesystem::path>;

// One subcommand per shell the engine completes, named by the shell's word.
template <argot::Shell shell>
struct Script {
    Target file;
};
struct Man {
    Target file;
};
// The script that has a shell ask rook itself at each Tab.
struct Register {
    argot::Shell shell;
    Target file;
};

using namespace argot::records;

template <std::size_t... I>
auto outputs(std::index_sequence<I...>) -> std::variant<Script<EnumWords<argot::Shell>::values[I]>..., Man, Register>;

struct RookGen {
    decltype(outputs(std::make_index_sequence<EnumWords<argot::Shell>::count>{})) output;
};

constexpr argot::Arg file = positional().with_help("The file to write, replaced whole (default: standard output)");

// "Write the bash completion script", in static storage.
template <argot::Shell shell>
struct ScriptAbout {
    static constexpr std::string_view word = *EnumWords<argot::Shell>::text_of(shell);
    static constexpr std::string_view head = "Write the ";
    static constexpr std::string_view tail = " completion script";
    static constexpr auto text = [] {
        std::array<char, head.size() + word.size() + tail.size()> out{};
        std::size_t at = 0;
        for (const std::string_view part : {head, word, tail}) {
            for (const char c : part) out[at++] = c;
        }
        return out;
    }();
};

template <argot::Shell shell>
constexpr auto describe(For<Script<shell>>) {
    constexpr std::string_view word = ScriptAbout<shell>::word;
    return command<Script<shell>>(std::string_view(ScriptAbout<shell>::text.data(), ScriptAbout<shell>::text.size()),
                                  field(&Script<shell>::file, file))
        .named(word)
        .displayed_as(word);
}
constexpr auto describe(For<Man>) {
    return command<Man>("Write the man page", field(&Man::file, file));
}
constexpr auto describe(For<Register>) {
    return command<Register>(
        "Write the script that has a shell ask rook itself for completions",
        field(&Register::shell, positional().make_required().with_help("The shell to register with")),
        field(&Register::file, file));
}
constexpr auto describe(For<RookGen>) {
    return command<RookGen>("Write rook's shell completions and man page", subcommands(&RookGen::output))
        .with_version(description<cli::Cli>.version)
        .subcommand_required()
        .help_when_no_args();
}

template <argot::Shell shell>
std::string text_of(const Script<shell>&) {
    return argot::render_completion(cli::build_command_tree(), shell);
}
std::string text_of(const Register& output) {
    return argot::render_registration(cli::build_command_tree(), output.shell);
}
std::string text_of(const Man&) {
    return argot::render_manpage(cli::build_command_tree(), {.exit_statuses = front::manual_exit_statuses(),
                                                             .examples = front::manual_examples()});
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
        auto parsed = front.parse<rook::gen::RookGen>(argc, argv);
        if (!parsed) return parsed.status();  // help, the version or an error: shown
        return std::visit(
            [&](const auto& output) { return rook::gen::write_to(front, rook::gen::text_of(output), output.file); },
            parsed->output);
    });
}
