// rook's front: parse the command line and show the record it yields, or
// the help, the version, or the error. Runs none of the commands.
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse.hpp"
#include "cli/render.hpp"
#include "platform/platform.hpp"

namespace {

using rook::platform::Stream;

constexpr int usage_error_status = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = rook::platform::utf8_arguments(argc, argv);
    const std::vector<std::string_view> args(words.begin(), words.end());
    auto result = rook::cli::parse_cli(std::span<const std::string_view>(args));
    if (!result) {
        const auto& error = result.error();
        if (error.is_display_request()) {
            (void)rook::platform::write_all(Stream::Out, error.display());
            return 0;
        }
        (void)rook::platform::write_all(Stream::Err, error.display());
        return usage_error_status;
    }
    const auto& command = result.value().command;
    (void)rook::platform::write_all(Stream::Out, command ? rook::cli::debug(*command) + "\n" : std::string("None\n"));
    return 0;
}
