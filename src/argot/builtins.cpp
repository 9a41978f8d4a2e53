/*
 * Works out which built-in help and version flags, and which help subcommand, stay available
 * beside what a command declares. A declared name always wins: a flag that loses one name keeps
 * the other, and one that loses both disappears. The constructors settle this from the command,
 * and the lookups then go through the resulting view by index.
 */
#include "argot/builtins.hpp"

#include <algorithm>

namespace argot {
namespace {

// A built-in flag keeps the names that no declaration took: each form lives
// in static storage, so a view only points at one.
struct FlagForms {
    Arg both;
    Arg long_only;
    Arg short_only;
};

constexpr FlagForms forms_of(const Arg& flag) {
    return {flag, flag.with_short('\0'), flag.with(&Arg::long_name, std::string_view{})};
}

constexpr FlagForms help_forms = forms_of(help_flag);
constexpr FlagForms version_forms = forms_of(version_flag);

// Two different arguments may each take one name, so both are tracked over the whole list. If only
// the short letter is taken, the result is the long-only form; null means nothing is left to add.
const Arg* reachable_form(const FlagForms& forms, std::span<const Arg> declared) {
    const Arg& flag = forms.both;
    bool long_taken = false;
    bool short_taken = false;
    for (const Arg& arg : declared) {
        long_taken = long_taken || (!arg.long_name.empty() && arg.long_name == flag.long_name);
        short_taken = short_taken || (arg.short_name != '\0' && arg.short_name == flag.short_name);
    }
    if (long_taken && short_taken) return nullptr;
    if (long_taken) return &forms.short_only;
    if (short_taken) return &forms.long_only;
    return &forms.both;
}

// Tries a subcommand's name and aliases before moving on, so an earlier alias beats a later name.
const Command* find_declared(const Command& command, std::string_view word) {
    for (const Command* sub : command.subcommands) {
        if (sub == nullptr) continue;
        if (sub->name == word) return sub;
        if (std::find(sub->aliases.begin(), sub->aliases.end(), word) != sub->aliases.end()) return sub;
    }
    return nullptr;
}

}  // namespace

EffectiveArgs::EffectiveArgs(const Command& command) : declared_(command.args) {
    if (const Arg* help = reachable_form(help_forms, declared_)) built_in_[built_in_count_++] = help;
    // Without a version text there is nothing to print, so no version flag is added even when its
    // names are free.
    if (command.version.empty()) return;
    if (const Arg* version = reachable_form(version_forms, declared_)) built_in_[built_in_count_++] = version;
}

std::optional<std::size_t> EffectiveArgs::find_long(std::string_view name) const {
    for (std::size_t i = 0; i < size(); ++i) {
        const Arg& arg = (*this)[i];
        if (!arg.long_name.empty() && arg.long_name == name) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> EffectiveArgs::find_short(char letter) const {
    for (std::size_t i = 0; i < size(); ++i) {
        const Arg& arg = (*this)[i];
        if (arg.short_name != '\0' && arg.short_name == letter) return i;
    }
    return std::nullopt;
}

EffectiveSubcommands::EffectiveSubcommands(const Command& command) : declared_(command.subcommands) {
    if (offers_help_subcommand(command)) help_ = &help_subcommand;
}

const Command* find_subcommand(const Command& command, std::string_view word) {
    if (const Command* sub = find_declared(command, word)) return sub;
    if (word == help_subcommand_name && offers_help_subcommand(command)) return &help_subcommand;
    return nullptr;
}

bool offers_help_subcommand(const Command& command) {
    return command.has_subcommands() && find_declared(command, help_subcommand_name) == nullptr;
}

// Compares addresses, not names, so a declared command that is also called help is not mistaken
// for the built-in one, and neither is a copy.
bool is_help_subcommand(const Command& command) {
    return &command == &help_subcommand;
}

}  // namespace argot
