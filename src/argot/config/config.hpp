// Config files: settings in TOML that a parse falls back to for what the
// line and the variables leave out. An optional part of the engine, the
// library argot::config (it reads TOML with toml++); a program that does not
// link it pays nothing for it.
//
// The file's keys are the long names of the command's options; a table is a
// subcommand's, nested for nested ones:
//
//     jobs = 8                  # --jobs, an option of the root
//     [install]
//     arch = ["amd64", "arm64"]   # a list: an array (a delimited one: a string too)
//     verify = false            # a flag: a boolean (false clears a negatable one)
//     [search]
//     limit = 50                # checked as --limit 50 would be, its range too
//
// The order for every argument: the line, its variable, the file, its
// default. A key that names no option, a value of the wrong type, or one the
// option refuses is an error placed in the file: "crate.toml:3:1: unknown
// key 'lmit' in [search]", with the closest key as a tip.
//
// Through the run helper a program names where its file is:
//
//     constexpr argot::config::FileSource config = argot::config::FileSource("crate").with_option(&Crate::config);
//     constexpr argot::Front front = argot::Front{"crate", argot::os::native}.with_settings(config);
//
// the file its own option names (`--config FILE`, which must exist), else
// the one at the platform's default place (default_path), where none is no
// error. Without the front: argot::config::read(tree, name, text) gives the
// settings, and `argot::Environment(lookup).with_settings(settings)` hands
// them to a parse.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/parse/environment.hpp"
#include "argot/parse/result.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"
#include "argot/run/run.hpp"
#include "argot/run/system.hpp"
#include "argot/text/owner.hpp"

namespace argot::config {

// A config file read against a command tree: each key the setting of an
// option of the command its table stands for.
class File final : public Settings {
   public:
    std::optional<Setting> setting(const Command& command, std::size_t arg) const override;

   private:
    friend Result<File> read(const Command& root, std::string_view name, std::string_view text);
    struct Entry {
        const Command* command;
        std::size_t arg;
        Setting setting;
    };
    std::vector<Entry> entries_;
};

// The TOML `text` of the file called `name` (as errors name it), read
// against the tree whose root is `root`.
Result<File> read(const Command& root, std::string_view name, std::string_view text);

// A record written back as a config file, the mirror of reading one: the
// options that a key can hold go in `toml`, at their level's table; the
// words that remain (the program's name, the subcommands, the positionals,
// options with no long name) in `argv`. Parsing `argv` with the file's
// settings gives the record back. `problem` is to_args's: why no command
// line gives the record, if none does.
struct ConfigText {
    std::string toml;
    std::vector<std::string> argv;
    std::optional<std::string> problem;
};

// The canonical words of a record (records::to_args) split into a config
// file and the words that remain.
ConfigText split_options(const Command& root, std::span<const std::string> argv);

template <class Root>
ConfigText to_config(const Root& root) {
    records::CommandLine line = records::to_args(root);
    ConfigText text = split_options(records::tree_of<Root>(), line.argv);
    text.problem = std::move(line.problem);
    return text;
}

// Files past this size are refused rather than read.
inline constexpr std::size_t max_config_file_bytes = std::size_t{4} << 20;

enum class Platform : std::uint8_t { Unix, Windows };
#ifdef _WIN32
inline constexpr Platform this_platform = Platform::Windows;
#else
inline constexpr Platform this_platform = Platform::Unix;
#endif

// Where the program keeps its config file unless told otherwise:
// $XDG_CONFIG_HOME/NAME/config.toml (when that is an absolute path), else
// $HOME/.config/NAME/config.toml; on Windows %APPDATA%\NAME\config.toml.
// nullopt when the variables it needs are not set.
std::optional<std::string> default_path(std::string_view program, const System& system,
                                        Platform platform = this_platform);

// The config file a front reads before each parse (Front::with_settings).
class FileSource final : public SettingsSource {
   public:
    // The file at the default place of `program`, if it is there.
    constexpr explicit FileSource(std::string_view program) : program_(program) {}
    // The file that the program's own option names, when the line gives it:
    // it must then be there. `&Tool::config`, or a tree's option.
    constexpr FileSource with_option(OptionName option) const {
        FileSource copy = *this;
        copy.option_ = option.long_name();
        return copy;
    }
    // Only the file the option names: no default place.
    constexpr FileSource without_default_place() const {
        FileSource copy = *this;
        copy.default_place_ = false;
        return copy;
    }

    Result<Owned<const Settings>> read(const Command& tree, std::span<const std::string_view> words,
                                       const System& system) const override;

   private:
    std::string_view program_;
    std::string_view option_{};
    bool default_place_ = true;
};

}  // namespace argot::config
