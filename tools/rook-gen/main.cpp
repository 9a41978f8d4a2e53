// Writes rook's shell completions and man page from the command tree that
// parse_cli uses, so neither can fall behind the grammar.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "argot/completion.hpp"
#include "argot/manpage.hpp"
#include "argot/path.hpp"
#include "argot/text.hpp"
#include "cli/parse.hpp"
#include "platform/platform.hpp"

namespace {

using rook::platform::Stream;

constexpr int usage_status = 2;
constexpr std::string_view usage_text =
    "Usage: rook-gen <bash|zsh|fish|man> [FILE]\n"
    "Writes the completion script for the shell, or the man page, to FILE or stdout.\n";

std::optional<std::string> render(std::string_view kind) {
    const argot::Command root = rook::cli::build_command_tree();
    if (kind == "man") return argot::render_manpage(root, {});
    if (const auto shell = argot::shell_named(kind)) return argot::render_completion(root, *shell);
    return std::nullopt;
}

// Through a temporary file, so an interrupted build leaves no half a script
// that the next build would take as up to date.
bool write_file(const std::filesystem::path& target, const std::string& text) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    bool written = false;
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        written = static_cast<bool>(stream.flush());
    }
    std::error_code error;
    if (written) std::filesystem::rename(temporary, target, error);
    if (!written || error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = rook::platform::utf8_arguments(argc, argv);
    if (args.size() < 2 || args.size() > 3) {
        (void)rook::platform::write_all(Stream::Err, usage_text);
        return usage_status;
    }
    const std::string_view kind = args[1];
    if (kind == "-h" || kind == "--help") {
        return rook::platform::write_all(Stream::Out, usage_text) ? 0 : 1;
    }
    const std::optional<std::string> text = render(kind);
    if (!text) {
        (void)rook::platform::write_all(
            Stream::Err, "rook-gen: unknown kind " + argot::quote_debug(kind) + "\n" + std::string(usage_text));
        return usage_status;
    }
    if (args.size() == 2) return rook::platform::write_all(Stream::Out, *text) ? 0 : 1;
    if (!write_file(argot::path_from_utf8(args[2]), *text)) {
        (void)rook::platform::write_all(Stream::Err, "rook-gen: cannot write " + argot::quote_debug(args[2]) + "\n");
        return 1;
    }
    return 0;
}
