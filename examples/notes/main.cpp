// notes keeps short notes in a store, or would: it prints the record its
// command line makes. Beside shelf, depot and crate, it shows settings from
// beyond the line: a config file (its own --config, else the platform's
// default place), read under the line and the environment, and words read
// from a file (`notes add @FILE`).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "argot/completion/context.hpp"
#include "argot/config/config.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/path_member.hpp"
#include "argot/records/ready_made.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "argot/text/path.hpp"
#include "os/native.hpp"

namespace notes {

enum class Order { Newest, Oldest };

struct Add {
    std::vector<std::string> tag;
    std::uint8_t priority = 0;
    std::vector<std::string> text;
};
struct List {
    std::uint16_t limit = 20;
    Order order = Order::Newest;
    std::vector<std::string> tag;
};
struct Rm {
    bool force = false;
    bool dry_run = false;
    std::string id;
};
struct Notes {
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> store;
    bool quiet = false;
    std::variant<Add, List, Rm, argot::records::Completions> command;
};

// Declared here for `rm`, defined once the descriptions it reads are.
std::vector<argot::Candidate> note_ids(const argot::CompletionContext& context);

using namespace argot::records;
constexpr auto describe(For<Add>) {
    return command<Add>("Add a note", field(&Add::tag, option().with_short('t').with_help("Tag it")),
                        field(&Add::priority, option().in_range(0, 9).with_help("How much it matters")),
                        field(&Add::text, positional().make_required()));
}
constexpr auto describe(For<List>) {
    return command<List>("List notes",
                         field(&List::limit, option().in_range(1, 1000).with_help("Show at most this many")),
                         field(&List::order, option().with_help("Which come first")),
                         field(&List::tag, option().with_delimiter(',').with_help("Only notes with these tags")));
}
constexpr auto describe(For<Rm>) {
    return command<Rm>("Remove a note",
                       field(&Rm::force, flag().with_help("Really delete it")).required_unless(&Rm::dry_run),
                       field(&Rm::dry_run, flag().with_help("Say what would go")),
                       field(&Rm::id, positional().with_completer(note_ids)));
}
constexpr auto describe(For<Notes>) {
    return command<Notes>("Keep notes", field(&Notes::config, option().with_help("Read settings from this file")),
                          field(&Notes::store, option()
                                                   .with_env("NOTES_STORE")
                                                   .completes(argot::Complete::Directories)
                                                   .with_help("Where notes are kept")),
                          field(&Notes::quiet, flag().make_negatable().with_short('q').with_help("Say less")),
                          subcommands(&Notes::command))
        .with_version("0.1.0")
        .subcommand_required();
}

// The notes `rm` may name: the files in the store that --store, NOTES_STORE
// or the config file gives, as a parse of the line so far sees it. A store
// that cannot be read throws, and nothing is offered.
std::vector<argot::Candidate> note_ids(const argot::CompletionContext& context) {
    std::vector<argot::Candidate> ids;
    if (const std::optional<std::filesystem::path> store = context.value(&Notes::store)) {
        for (const auto& note : std::filesystem::directory_iterator(*store)) {
            ids.push_back({argot::utf8_of(note.path().filename())});
        }
    }
    std::sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.word < b.word; });
    return ids;
}

}  // namespace notes

int main(int argc, char** argv) {
    // The file --config names, else notes/config.toml where the platform
    // keeps settings; then words read from @FILE.
    static constexpr argot::config::FileSource config =
        argot::config::FileSource("notes").with_option(&notes::Notes::config);
    constexpr argot::Front front = argot::Front{"notes", argot::os::native}.with_settings(config).with_response_files();
    return front.guard([&] {
        auto parsed = front.parse<notes::Notes>(argc, argv);
        if (!parsed) return parsed.status();
        return front.print(argot::records::debug(*parsed) + "\n");
    });
}
