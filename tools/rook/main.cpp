// rook's front: parse the command line and show the record it yields, or
// the help, the version, or the error. Runs none of the commands.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse.hpp"
#include "cli/render.hpp"
#include "platform/platform.hpp"
#include "rook/front.hpp"

namespace {

using rook::platform::Stream;

std::optional<std::string_view> variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

// Help and errors laid out for the stream they go to.
argot::Presentation presentation_for(Stream stream) {
    const rook::front::ColourVariables variables{
        .no_color = variable("NO_COLOR"),
        .clicolor = variable("CLICOLOR"),
        .clicolor_force = variable("CLICOLOR_FORCE"),
        .term = variable("TERM"),
    };
    argot::Presentation look{.width =
                                 rook::front::help_width(rook::platform::terminal_width(stream), variable("COLUMNS"))};
    if (rook::front::colour_wanted(rook::platform::is_terminal(stream), variables) &&
        rook::platform::enable_colour_sequences(stream)) {
        look.palette = argot::ansi_palette;
    }
    return look;
}

void report(std::string_view problem) {
    (void)rook::platform::write_all(Stream::Err, "rook: " + std::string(problem) + "\n");
}

int run(int argc, char** argv) {
    const std::vector<std::string> words = rook::platform::utf8_arguments(argc, argv);
    const std::vector<std::string_view> args(words.begin(), words.end());
    const auto result = rook::cli::parse_cli(std::span<const std::string_view>(args));

    rook::front::Reply reply = rook::front::parsed_reply;
    std::string text;
    if (result) {
        const auto& command = result.value().command;
        text = command ? rook::cli::debug(*command) + "\n" : std::string("None\n");
    } else {
        reply = rook::front::reply_to(result.error());
        text = result.error().display(presentation_for(reply.stream));
    }
    errno = 0;
    if (!rook::platform::write_all(reply.stream, text)) {
        const int cause = errno;
        std::string problem =
            reply.stream == Stream::Out ? "cannot write to standard output" : "cannot write to standard error";
        if (cause != 0) problem += std::string(": ") + std::strerror(cause);
        report(problem);
        return rook::front::failure_status;
    }
    return reply.status;
}

}  // namespace

int main(int argc, char** argv) {
    return rook::front::guarded([&] { return run(argc, argv); }, report);
}
