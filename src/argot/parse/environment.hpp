// Where a parse reads the variables that arguments fall back to
// (Arg::with_env). The engine never reads the process's environment itself:
// a parse is handed a lookup, and by default it has none, so a parse sees
// no variable at all. The run helper hands it the one of its System
// (argot/run/run.hpp); a test hands it a table of its own:
//
//     const std::map<std::string, std::string, std::less<>> table{{"TOOL_COLOR", "never"}};
//     const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
//         const auto found = table.find(name);
//         if (found == table.end()) return std::nullopt;
//         return found->second;
//     };
//     auto result = argot::parse(tool, words, argot::Environment(lookup));
//
// After the variables, a parse may fall back to settings, such as a config
// file's (argot/config): `environment.with_settings(settings)`. The order
// for every argument: the line, its variable, the settings, its default.
//
// An Environment only refers to its lookup and settings, which must outlive
// it: keep the lookup in a variable, as above. It holds no state of its own, so parses on
// many threads may share one as far as the lookup allows.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/error/file_fault.hpp"

namespace argot {

// What settings give an argument that neither the line nor its variable
// gives: words, read as words of the line are, and where they stand.
struct Setting {
    std::vector<std::string> words;  // a flag's: "true" or "false"; a counted flag's: its count
    FileFault place{};               // the file, line, column, key and table; for errors
};

// Settings by command and argument: a config file read against the tree.
class Settings {
   public:
    virtual ~Settings() = default;
    // The setting for the command's argument (its position among the
    // declared ones), if there is one.
    virtual std::optional<Setting> setting(const Command& command, std::size_t arg) const = 0;
};

template <class Lookup>
concept VariableLookup = requires(const Lookup& lookup, std::string_view name) {
    { lookup(name) } -> std::convertible_to<std::optional<std::string>>;
};

class Environment {
   public:
    // No variable is set.
    constexpr Environment() = default;

    // Reads through `lookup`: callable with a variable's name, it gives its
    // value, or nullopt when it is unset.
    template <VariableLookup Lookup>
    explicit Environment(const Lookup& lookup) : lookup_(&lookup), read_(&read_through<Lookup>) {}
    // A temporary lookup would be gone before the parse reads it.
    template <VariableLookup Lookup>
    explicit Environment(const Lookup&&) = delete;

    // The same, falling back to `settings` after the variables.
    Environment with_settings(const Settings& settings) const {
        Environment copy = *this;
        copy.settings_ = &settings;
        return copy;
    }
    const Settings* settings() const { return settings_; }

    // The variable's value when it is set and not empty: an empty value
    // stands for none, as it does for most programs that read one.
    std::optional<std::string> value_of(std::string_view name) const {
        if (read_ == nullptr) return std::nullopt;
        std::optional<std::string> value = read_(lookup_, name);
        if (value && value->empty()) return std::nullopt;
        return value;
    }

   private:
    template <class Lookup>
    static std::optional<std::string> read_through(const void* lookup, std::string_view name) {
        return (*static_cast<const Lookup*>(lookup))(name);
    }

    const void* lookup_ = nullptr;
    std::optional<std::string> (*read_)(const void*, std::string_view) = nullptr;
    const Settings* settings_ = nullptr;
};

}  // namespace argot
