// Writes rook's shell completions and man page from the command tree that
// parse_cli uses, so neither can fall behind the grammar.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "argot/completion.hpp"
#include "argot/manpage.hpp"
#include "cli/parse.hpp"

namespace {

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
    if (argc < 2 || argc > 3) {
        std::fputs(usage_text.data(), stderr);
        return usage_status;
    }
    const std::string_view kind = argv[1];
    if (kind == "-h" || kind == "--help") {
        std::fputs(usage_text.data(), stdout);
        return 0;
    }
    const std::optional<std::string> text = render(kind);
    if (!text) {
        std::fprintf(stderr, "rook-gen: unknown kind '%s'\n%s", argv[1], usage_text.data());
        return usage_status;
    }
    if (argc == 2) {
        std::fwrite(text->data(), 1, text->size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!write_file(argv[2], *text)) {
        std::fprintf(stderr, "rook-gen: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
