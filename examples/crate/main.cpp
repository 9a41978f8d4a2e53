// crate fetches packages, or would: it prints the record its command line
// makes. Beside shelf and depot, it shows the values typed parsers are known
// for: numbers of every width and floating point with their bounds and a
// declared range, negative numbers as values, an option that falls back to
// an environment variable, a flag that `--no-…` turns off, a list given
// in one word, and words read from a file (`crate install @FILE`).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "argot/records/debug.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "os/native.hpp"

namespace crate {

enum class Arch { Amd64, Arm64, Riscv64 };

struct Search {
    std::string query;
    std::uint8_t limit = 20;
    std::int32_t offset = 0;
    double min_score = 0.5;
};
struct Install {
    bool force = false;
    bool verify = true;
    std::vector<Arch> arch;
    std::uint16_t jobs = 4;
    std::optional<std::string> registry;
    std::vector<std::string> package;
};
struct Crate {
    std::variant<Search, Install, argot::records::Completions> command;
};

using namespace argot::records;
constexpr auto describe(For<Search>) {
    return command<Search>(
        "Search the registry", field(&Search::query, positional().with_help("What to look for")),
        field(&Search::limit, option().in_range(1, 100).with_help("Show at most this many")),
        field(&Search::offset, option().with_short('o').with_help("Skip this many (from the end if negative)")),
        field(&Search::min_score, option().with_help("Hide results scored below this")));
}
constexpr auto describe(For<Install>) {
    return command<Install>(
        "Install packages", field(&Install::force, flag().make_negatable().with_short('f').with_help("Overwrite")),
        field(&Install::verify, flag().make_negatable().with_help("Check signatures")),
        field(&Install::arch, option().with_delimiter(',').with_help("Build for these")),
        field(&Install::jobs,
              option().with_short('j').in_range(1, 64).with_env("CRATE_JOBS").with_help("Downloads at once")),
        field(&Install::registry, option().with_env("CRATE_REGISTRY").with_help("Where to fetch from")),
        field(&Install::package, positional().make_required()));
}
constexpr auto describe(For<Crate>) {
    return command<Crate>("Fetch packages", subcommands(&Crate::command)).with_version("0.1.0").subcommand_required();
}

}  // namespace crate

int main(int argc, char** argv) {
    constexpr argot::Front front = argot::Front{"crate", argot::os::native}.with_response_files();
    return front.guard([&] {
        auto parsed = front.parse<crate::Crate>(argc, argv);
        if (!parsed) return parsed.status();
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
