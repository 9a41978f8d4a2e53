// depot keeps packages, or would: it prints the record its command line
// makes. Beside shelf, it shows what arguments say about each other and what
// help says about them: an option that must be given, one that requires
// another, one required unless another is given, groups of which exactly one
// or at least one must be given, a hidden option, long help for --help,
// headings, examples after the options, and a colour option that the
// engine's own errors and help follow.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "argot/records/debug.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "os/native.hpp"

namespace depot {

enum class Color { Auto, Always, Never };
constexpr auto words(argot::records::For<Color>) {
    return std::array{std::pair{Color::Auto, "auto"}, std::pair{Color::Always, "always"},
                      std::pair{Color::Never, "never"}};
}

struct Install {
    std::string tag;  // required, so usage shows it: depot install --tag <TAG> ...
    bool force = false;
    std::optional<std::string> mirror;
    std::optional<std::string> proxy;
    bool dump_state = false;
    std::vector<std::string> packages;
};
struct Publish {
    std::optional<std::string> file;
    bool from_stdin = false;
    bool sign = false;
    std::optional<std::string> key;
    bool tar = false;
    bool zip = false;
};
struct Verify {
    bool checksum = false;
    bool signature = false;
    std::string package;
};
struct Commands {
    using Variant = std::variant<Install, Publish, Verify>;
    Variant value;
};
struct Cli {
    Color color = Color::Auto;
    Commands command;
};

using namespace argot::records;
constexpr auto describe(For<Install>) {
    return command<Install>(
               "install", "Install", "Install packages",
               field(&Install::tag, option("tag", "tag").with_help("Release to install")),
               field(&Install::force, flag("force", "force")
                                          .with_short('f')
                                          .with_help("Overwrite")
                                          .with_long_help("Overwrite files that exist, even those changed by hand")),
               field(&Install::mirror,
                     option("mirror", "mirror").under_heading("Network").with_help("Where to fetch from")),
               field(&Install::proxy, option("proxy", "proxy").under_heading("Network").with_help("Fetch through")),
               field(&Install::dump_state, flag("dump-state", "dump-state").hidden()),
               field(&Install::packages, positional("package").make_required()))
        .with_long_help("Install packages and what they depend on, from the nearest mirror.")
        .with_after_help("Examples:\n  depot install --tag v2 curl\n  depot install --tag v2 --mirror local curl jq");
}
constexpr auto describe(For<Publish>) {
    return command<Publish>("publish", "Publish", "Publish a package",
                            field(&Publish::file,
                                  option("file", "file").required_unless("stdin").with_help("The package to publish")),
                            field(&Publish::from_stdin, flag("stdin", "stdin").with_help("Read it from stdin")),
                            field(&Publish::sign, flag("sign", "sign").requires_arg("key").with_help("Sign it")),
                            field(&Publish::key, option("key", "key").with_help("The key to sign with")),
                            field(&Publish::tar, flag("tar", "tar").with_help("As a tarball")),
                            field(&Publish::zip, flag("zip", "zip").with_help("As a zip archive")))
        .exactly_one_of("format", {"tar", "zip"});
}
constexpr auto describe(For<Verify>) {
    return command<Verify>("verify", "Verify", "Verify an installed package",
                           field(&Verify::checksum, flag("checksum", "checksum").with_help("Compare checksums")),
                           field(&Verify::signature, flag("signature", "signature").with_help("Check signatures")),
                           field(&Verify::package, positional("package")))
        .at_least_one_of("checks", {"checksum", "signature"});
}
constexpr auto describe(For<Cli>) {
    return command<Cli>("depot", "Depot", "Keep packages",
                        // Said as well as the initialiser, for compilers that cannot read this record's.
                        field(&Cli::color, option("color", "color").with_default("auto").with_help("When to colour")),
                        subcommands(&Cli::command, "command"))
        .with_long_help("Keep packages: install them, publish your own, and verify what is installed.")
        .with_version("0.1.0")
        .subcommand_required();
}

}  // namespace depot

int main(int argc, char** argv) {
    // The engine's errors and help follow --color too, even where the
    // command line is refused.
    constexpr argot::Front front = argot::Front{"depot", argot::os::native}.with_colour_option("color");
    return front.guard([&] {
        auto parsed = front.parse<depot::Cli>(argc, argv);
        if (!parsed) return parsed.status();
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
