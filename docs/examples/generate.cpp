// Completions and a man page for a tree: what a build step runs once and
// installs beside the tool. The tree is the one the tool parses with, so
// neither can fall behind its command line.
#include <string>
#include <string_view>

#include "argot/completion.hpp"
#include "argot/decl.hpp"
#include "argot/manpage.hpp"
#include "platform/run.hpp"

namespace {

constexpr argot::Arg tool_args[] = {argot::Arg::flag("verbose", "verbose").with_short('v')};
constexpr argot::Command tool{.name = "tool", .about = "Does one thing well", .args = tool_args};

}  // namespace

// Usage: generate <bash|zsh|fish|man>
int main(int argc, char** argv) {
    constexpr rook::platform::Front front{"generate"};
    const std::string_view kind = argc == 2 ? argv[1] : "";
    if (kind == "man") return front.print(argot::render_manpage(tool, {}));
    if (auto shell = argot::shell_named(kind)) return front.print(argot::render_completion(tool, *shell));
    front.report("expected one of bash, zsh, fish, man");
    return rook::platform::usage_status;
}
