// Config files from any bytes, read against a record tree of numbers,
// ranges, flags, a count, lists and an enum under a subcommand. Every input
// gives settings or an error; the same input gives the same outcome twice;
// an error's message shows no raw control, escape or bidi character; the
// settings then give a record or an error; and a record written back as a
// config file (to_config) reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/config/config.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/tree.hpp"
#include "shown_text.hpp"

namespace config_fuzz {

enum class Mode { Fast, Safe };

struct Run {
    std::uint8_t level = 1;
    std::int32_t offset = 0;
    double ratio = 0.5;
    bool force = false;
    bool color = true;
    std::uint8_t verbose = 0;
    std::vector<std::string> tag;
    std::vector<Mode> mode;
    std::optional<std::string> name;
    std::string target;

    bool operator==(const Run&) const = default;
};
struct Stop {
    bool now = false;
    bool operator==(const Stop&) const = default;
};
struct Tool {
    std::optional<std::string> profile;
    std::variant<Run, Stop> command;
    bool operator==(const Tool&) const = default;
};

using namespace argot::records;
constexpr auto describe(For<Run>) {
    return command<Run>("Run", field(&Run::level, option().in_range(1, 9)), field(&Run::offset, option()),
                        field(&Run::ratio, option().in_range(0.0, 1.0)), field(&Run::force, flag().make_negatable()),
                        field(&Run::color, flag().make_negatable()),
                        field(&Run::verbose, flag().with_short('v').counted()), field(&Run::tag, option()),
                        field(&Run::mode, option().with_delimiter(',')), field(&Run::name, option()),
                        field(&Run::target, positional()));
}
constexpr auto describe(For<Stop>) {
    return command<Stop>("Stop", field(&Stop::now, flag()));
}
constexpr auto describe(For<Tool>) {
    return command<Tool>("Tool", field(&Tool::profile, option()), subcommands(&Tool::command)).subcommand_required();
}

}  // namespace config_fuzz

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

using config_fuzz::Tool;

std::optional<std::string> outcome(std::string_view text) {
    const argot::Result<argot::config::File> file =
        argot::config::read(argot::records::tree_of<Tool>(), "fuzz.toml", text);
    if (!file) return file.error().message();
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> first = outcome(text);
    require(first == outcome(text));
    if (first) {
        require(fuzz_shown::is_clean(*first, false));
        return 0;
    }
    const argot::Result<argot::config::File> file =
        argot::config::read(argot::records::tree_of<Tool>(), "fuzz.toml", text);
    const argot::Environment settings = argot::Environment().with_settings(file.value());
    for (const std::vector<std::string_view>& line :
         {std::vector<std::string_view>{"tool", "run", "x"}, std::vector<std::string_view>{"tool", "stop"}}) {
        const argot::Result<Tool> tool = argot::records::parse<Tool>(line, settings);
        if (!tool) {
            require(fuzz_shown::is_clean(tool.error().display(), true));
            continue;
        }
        const argot::config::ConfigText back = argot::config::to_config(tool.value());
        if (back.problem) continue;
        const argot::Result<argot::config::File> again =
            argot::config::read(argot::records::tree_of<Tool>(), "back.toml", back.toml);
        require(again.ok());
        const std::vector<std::string_view> words(back.argv.begin(), back.argv.end());
        const argot::Result<Tool> reread =
            argot::records::parse<Tool>(words, argot::Environment().with_settings(again.value()));
        require(reread.ok() && reread.value() == tool.value());
    }
    return 0;
}
