// The entries that every command has without declaring them: -h/--help,
// -V/--version where a version is set, and a `help` subcommand where there
// are subcommands. They are ordinary declarations, so the parser and every
// output read them through the same views as the declared ones.
//
// The one rule of reachability: what a command declares comes first. A
// declared argument with the long name `help` or the short name `h` takes
// that name from the built-in flag (likewise `version` and `V`), and a
// declared subcommand or alias named `help` takes the place of the built-in
// subcommand.
//
//     for (const argot::Arg& arg : argot::effective_args(command)) ...;  // declared, then -h/--help, -V/--version
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "argot/decl/decl.hpp"

namespace argot {

inline constexpr std::string_view help_subcommand_name = "help";
inline constexpr std::string_view help_subcommand_about = "Print this message or the help of the given subcommand(s)";

inline constexpr Arg help_flag =
    Arg::flag("help", "help").with_short('h').with_action(Action::Help).with_help("Print help");
inline constexpr Arg version_flag =
    Arg::flag("version", "version").with_short('V').with_action(Action::Version).with_help("Print version");

inline constexpr Arg help_subcommand_args[] = {
    Arg::positional("command").with_action(Action::Append).with_help("Print help for the subcommand(s)")};
// `help a b` shows the help of `a b`; so that `help help` has something to
// show, the entry is a command like any other.
inline constexpr Command help_subcommand{
    .name = help_subcommand_name, .about = help_subcommand_about, .args = help_subcommand_args};

// Walks a view by position, so the view need not be a container.
template <class View>
class PositionIterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_cvref_t<decltype(std::declval<const View&>()[0])>;
    PositionIterator() = default;
    PositionIterator(const View* view, std::size_t i) : view_(view), i_(i) {}
    decltype(auto) operator*() const { return (*view_)[i_]; }
    PositionIterator& operator++() {
        ++i_;
        return *this;
    }
    PositionIterator operator++(int) {
        PositionIterator before = *this;
        ++i_;
        return before;
    }
    bool operator==(const PositionIterator& other) const { return i_ == other.i_; }

   private:
    const View* view_ = nullptr;
    std::size_t i_ = 0;
};

// A command's arguments as the parser and the outputs see them: the declared
// ones in their order, then the built-in flags with the names no declaration
// took. Refers to static storage only, so making one allocates nothing.
class EffectiveArgs {
   public:
    explicit EffectiveArgs(const Command& command) : command_(&command) {}

    std::size_t size() const { return command_->args.size() + built_ins().count; }
    const Arg& operator[](std::size_t i) const {
        const auto declared = command_->args;
        return i < declared.size() ? declared[i] : *built_ins().args[i - declared.size()];
    }

    // The position of the argument that the name selects.
    std::optional<std::size_t> find_long(std::string_view name) const;
    std::optional<std::size_t> find_short(char letter) const;

    using Iterator = PositionIterator<EffectiveArgs>;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

   private:
    struct BuiltIns {
        std::array<const Arg*, 2> args{};
        std::size_t count = 0;
    };
    // Worked out on first use: the parser mostly finds a declared name and
    // never needs them.
    const BuiltIns& built_ins() const;
    template <class Pred>
    std::optional<std::size_t> find_first(Pred selects) const;
    template <class Pred>
    std::optional<std::size_t> find_built_in(Pred selects) const;

    const Command* command_;
    mutable std::optional<BuiltIns> built_ins_;
};

// A command's subcommands as the parser and the outputs see them: the
// declared ones, then the built-in `help` where it is reachable.
class EffectiveSubcommands {
   public:
    explicit EffectiveSubcommands(const Command& command);

    std::size_t size() const { return declared_.size() + (help_ != nullptr ? 1 : 0); }
    const Command* operator[](std::size_t i) const { return i < declared_.size() ? declared_[i] : help_; }

    using Iterator = PositionIterator<EffectiveSubcommands>;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

   private:
    std::span<const Command* const> declared_;
    const Command* help_ = nullptr;
};

inline EffectiveArgs effective_args(const Command& command) {
    return EffectiveArgs(command);
}
inline EffectiveSubcommands effective_subcommands(const Command& command) {
    return EffectiveSubcommands(command);
}

// The subcommand that the word selects, by name or alias, and its position
// among the effective subcommands.
struct FoundSubcommand {
    const Command* command;
    std::size_t position;
};
std::optional<FoundSubcommand> lookup_subcommand(const Command& command, std::string_view word);
inline const Command* find_subcommand(const Command& command, std::string_view word) {
    const auto found = lookup_subcommand(command, word);
    return found ? found->command : nullptr;
}

// Whether the built-in `help` subcommand answers on this command.
bool offers_help_subcommand(const Command& command);
inline bool is_help_subcommand(const Command& command) {
    return &command == &help_subcommand;
}

}  // namespace argot
