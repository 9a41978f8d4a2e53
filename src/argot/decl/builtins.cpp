/*
 * Answers which arguments and subcommands a command effectively has: the declared ones first, then
 * the built-in help and version entries whose names are still free. A lookup searches the
 * declarations, through the command's index where there is one for that kind of name, and falls
 * back to the built-ins when nothing matches. Positions run on from the declared ones, so a
 * built-in's position starts at the declared count. The built-in flags are worked out on first
 * need and cached in the view.
 */
#include "argot/decl/builtins.hpp"

#include <algorithm>

#include "argot/decl/index.hpp"

namespace argot {
namespace {

// A built-in flag keeps the names that no declaration took: each form lives
// in static storage, so a view only points at one.
struct FlagForms {
    Arg both;
    Arg long_only;
    Arg short_only;

    // Null means both names are taken and the flag drops out. With just -h declared elsewhere, the
    // help flag remains as --help.
    const Arg* without(bool long_taken, bool short_taken) const {
        if (long_taken && short_taken) return nullptr;
        if (long_taken) return &short_only;
        if (short_taken) return &long_only;
        return &both;
    }
};

// A '\0' letter and an empty long name stand for "no such name"; find_short and find_long skip
// them.
constexpr FlagForms forms_of(const Arg& flag) {
    return {flag, flag.with_short('\0'), flag.with(&Arg::long_name, std::string_view{})};
}

constexpr FlagForms help_forms = forms_of(help_flag);
constexpr FlagForms version_forms = forms_of(version_flag);

// Which names of the built-in flags the declarations take. One pass against
// constant names: every level of every parse makes this view.
struct TakenNames {
    bool help_long = false;
    bool help_short = false;
    bool version_long = false;
    bool version_short = false;
};

// Flags only ever turn on, so the order of declarations doesn't matter. An argument may take one
// name and leave the other: -h for a host option still leaves --help.
TakenNames taken_names(std::span<const Arg> declared) {
    TakenNames taken;
    for (const Arg& arg : declared) {
        taken.help_long = taken.help_long || arg.long_name == help_flag.long_name;
        taken.help_short = taken.help_short || arg.short_name == help_flag.short_name;
        taken.version_long = taken.version_long || arg.long_name == version_flag.long_name;
        taken.version_short = taken.version_short || arg.short_name == version_flag.short_name;
    }
    return taken;
}

bool among(std::span<const std::string_view> words, std::string_view word) {
    for (const std::string_view candidate : words) {
        if (candidate == word) return true;
    }
    return false;
}

// With an index the word is looked up there and its answer is final; otherwise names and both
// alias lists are scanned and the first match wins. Either way the position is one in
// command.subcommands.
std::optional<FoundSubcommand> find_declared(const Command& command, std::string_view word) {
    const auto subs = command.subcommands;
    if (command.index != nullptr) {
        const auto position = command.index->subcommands.find(word);
        if (!position) return std::nullopt;
        return FoundSubcommand{subs[*position], *position};
    }
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const Command* sub = subs[i];
        if (sub == nullptr) continue;  // the outputs walk trees made at run time, too
        if (sub->name == word || among(sub->aliases, word) || among(sub->visible_aliases, word)) {
            return FoundSubcommand{sub, i};
        }
    }
    return std::nullopt;
}

}  // namespace

// A const call may fill the cache, so one view must not be shared between threads without a lock.
// Help comes before version, and version needs a non-empty version text.
const EffectiveArgs::BuiltIns& EffectiveArgs::built_ins() const {
    if (built_ins_) return *built_ins_;
    BuiltIns found;
    const TakenNames taken = taken_names(command_->args);
    if (const Arg* help = help_forms.without(taken.help_long, taken.help_short)) found.args[found.count++] = help;
    if (!command_->version.empty()) {
        if (const Arg* version = version_forms.without(taken.version_long, taken.version_short)) {
            found.args[found.count++] = version;
        }
    }
    return built_ins_.emplace(found);
}

// Declared arguments first: the built-ins are only looked at when none
// matched.
template <class Pred>
std::optional<std::size_t> EffectiveArgs::find_first(Pred selects) const {
    const auto declared = command_->args;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        if (selects(declared[i])) return i;
    }
    return find_built_in(selects);
}

template <class Pred>
std::optional<std::size_t> EffectiveArgs::find_built_in(Pred selects) const {
    const BuiltIns& more = built_ins();
    for (std::size_t k = 0; k < more.count; ++k) {
        // With three declared arguments, help is at 3 and version at 4; if help has dropped out,
        // version moves up to 3. This matches what operator[] returns.
        if (selects(*more.args[k])) return command_->args.size() + k;
    }
    return std::nullopt;
}

std::optional<std::size_t> EffectiveArgs::find_long(std::string_view name) const {
    const auto named = [&](const Arg& arg) { return !arg.long_name.empty() && arg.long_name == name; };
    if (command_->index == nullptr) return find_first(named);
    // The index covers declared names alone, so a miss still has to try the built-ins.
    if (auto declared = command_->index->long_names.find(name)) return declared;
    return find_built_in(named);
}

std::optional<std::size_t> EffectiveArgs::find_short(char letter) const {
    // The test for '\0' stops that letter from matching arguments that have no short name.
    return find_first([&](const Arg& arg) { return arg.short_name != '\0' && arg.short_name == letter; });
}

EffectiveSubcommands::EffectiveSubcommands(const Command& command) : declared_(command.subcommands) {
    if (offers_help_subcommand(command)) help_ = &help_subcommand;
}

// The built-in's position is one past the declared subcommands, where EffectiveSubcommands places
// it too.
std::optional<FoundSubcommand> lookup_subcommand(const Command& command, std::string_view word) {
    if (auto found = find_declared(command, word)) return found;
    if (word == help_subcommand_name && offers_help_subcommand(command)) {
        return FoundSubcommand{&help_subcommand, command.subcommands.size()};
    }
    return std::nullopt;
}

// Asks find_declared, not lookup_subcommand: the latter calls this function for the word help, and
// the two would recurse without end.
bool offers_help_subcommand(const Command& command) {
    return command.has_subcommands() && !find_declared(command, help_subcommand_name);
}

}  // namespace argot
