// depot keeps packages, or would: it prints the record its command line
// makes. Beside shelf, it shows what arguments say about each other and what
// help says about them: an option that must be given, one that requires
// another, one required unless another is given, groups of which exactly one
// or at least one must be given, a hidden option, long help for --help,
// headings, examples after the options, and a colour option that the
// engine's own errors and help follow.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "argot/records/debug.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "os/native.hpp"

namespace depot {

struct Install {
    std::string tag;  // required, so usage shows it: depot install --tag <TAG> ...
    bool force = false;
    std::optional<std::string> mirror;
    std::optional<std::string> proxy;
    bool dump_state = false;
    std::vector<std::string> package;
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
struct Depot {
    argot::ColourChoice color = argot::ColourChoice::Auto;  // the engine's: auto, always, never
    std::variant<Install, Publish, Verify, argot::records::Completions> command;
};

// Names come from the members; relations name members, so a typo does not
// build. A group names its members by id.
using namespace argot::records;
constexpr auto describe(For<Install>) {
    return command<Install>(
               "Install packages", field(&Install::tag, option().with_help("Release to install")),
               field(&Install::force, flag()
                                          .with_short('f')
                                          .with_help("Overwrite")
                                          .with_long_help("Overwrite files that exist, even those changed by hand")),
               field(&Install::mirror, option().under_heading("Network").with_help("Where to fetch from")),
               field(&Install::proxy, option().under_heading("Network").with_help("Fetch through")),
               field(&Install::dump_state, flag().hidden()), field(&Install::package, positional().make_required()))
        .with_long_help("Install packages and what they depend on, from the nearest mirror.")
        .with_after_help("Examples:\n  depot install --tag v2 curl\n  depot install --tag v2 --mirror local curl jq");
}
constexpr auto describe(For<Publish>) {
    return command<Publish>(
               "Publish a package",
               field(&Publish::file, option().with_help("The package to publish")).required_unless(&Publish::from_stdin),
               field(&Publish::from_stdin, flag("stdin", "stdin").with_help("Read it from stdin")),
               field(&Publish::sign, flag().with_help("Sign it")).requires_arg(&Publish::key),
               field(&Publish::key, option().with_help("The key to sign with")),
               field(&Publish::tar, flag().with_help("As a tarball")),
               field(&Publish::zip, flag().with_help("As a zip archive")))
        .exactly_one_of("format", {"tar", "zip"});
}
constexpr auto describe(For<Verify>) {
    return command<Verify>("Verify an installed package",
                           field(&Verify::checksum, flag().with_help("Compare checksums")),
                           field(&Verify::signature, flag().with_help("Check signatures")),
                           field(&Verify::package, positional()))
        .at_least_one_of("checks", {"checksum", "signature"});
}
constexpr auto describe(For<Depot>) {
    return command<Depot>("Keep packages",
                          // Said as well as the initialiser, for compilers that cannot read this record's.
                          field(&Depot::color, option().with_default("auto").with_help("When to colour")),
                          subcommands(&Depot::command))
        .with_long_help("Keep packages: install them, publish your own, and verify what is installed.")
        .with_version("0.1.0")
        .subcommand_required();
}

}  // namespace depot

int main(int argc, char** argv) {
    // The engine's errors and help follow --color too, even where the
    // command line is refused.
    constexpr argot::Front front = argot::Front{"depot", argot::os::native}.with_colour_option(&depot::Depot::color);
    return front.guard([&] {
        auto parsed = front.parse<depot::Depot>(argc, argv);
        if (!parsed) return parsed.status();
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
