// Writes rook's shell completions and man page from the command tree that
// parse_cli uses, so neither can fall behind the grammar.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/completion.hpp"
#include "argot/manpage.hpp"
#include "argot/path.hpp"
#include "argot/text.hpp"
#include "cli/parse.hpp"
#include "platform/platform.hpp"
#include "rook/front.hpp"

namespace {

using rook::platform::Stream;

constexpr int usage_status = 2;
constexpr std::string_view usage_text =
    "Usage: rook-gen <bash|zsh|fish|man> [FILE]\n"
    "Writes the completion script for the shell, or the man page, to FILE or stdout.\n";

std::optional<std::string> render(std::string_view kind) {
    const argot::Command root = rook::cli::build_command_tree();
    if (kind == "man") {
        return argot::render_manpage(
            root, {.exit_statuses = rook::front::manual_exit_statuses(), .examples = rook::front::manual_examples()});
    }
    if (const auto shell = argot::shell_named(kind)) return argot::render_completion(root, *shell);
    return std::nullopt;
}

void report(const std::string& problem) {
    (void)rook::platform::write_all(Stream::Err, "rook-gen: " + problem + "\n");
}

int run(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) {
        (void)rook::platform::write_all(Stream::Err, usage_text);
        return usage_status;
    }
    const std::string_view kind = args[1];
    if (kind == "-h" || kind == "--help") {
        if (rook::platform::write_all(Stream::Out, usage_text)) return rook::front::success_status;
        report("cannot write to standard output");
        return rook::front::failure_status;
    }
    const std::optional<std::string> text = render(kind);
    if (!text) {
        (void)rook::platform::write_all(
            Stream::Err, "rook-gen: unknown kind " + argot::quote_debug(kind) + "\n" + std::string(usage_text));
        return usage_status;
    }
    // A file is replaced whole, so an interrupted build leaves no half a
    // script that the next build would take as up to date.
    const bool written = args.size() == 2 ? rook::platform::write_all(Stream::Out, *text)
                                          : rook::platform::replace_file(argot::path_from_utf8(args[2]), *text);
    if (written) return rook::front::success_status;
    report(args.size() == 2 ? "cannot write to standard output" : "cannot write " + argot::quote_debug(args[2]));
    return rook::front::failure_status;
}

}  // namespace

int main(int argc, char** argv) {
    return rook::front::guarded([&] { return run(rook::platform::utf8_arguments(argc, argv)); },
                                [](std::string_view problem) { report(std::string(problem)); });
}
