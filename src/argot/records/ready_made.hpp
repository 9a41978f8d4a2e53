// Records the engine describes itself, for a program to add as one
// alternative of a group:
//
//     using Commands = std::variant<Add, Remove, argot::records::Completions, argot::records::ManPage>;
//
// `tool completions zsh` prints the zsh script that completes the program,
// `tool man` its man page, both made from the program's own tree. The run
// helper (argot/run/run.hpp) prints them and returns status 0 as it does for
// help, so `main` writes nothing for either. The shells are the engine's: a
// shell it learns to complete is a word of `completions` in every program.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "argot/completion/register.hpp"
#include "argot/completion/scripts.hpp"
#include "argot/output/manpage.hpp"
#include "argot/records/description.hpp"
#include "argot/records/tree.hpp"

namespace argot::records {

// `completions <SHELL>`: the completion script for the shell; with
// `--dynamic`, the script that asks the program itself at each Tab
// (argot/completion/register.hpp).
struct Completions {
    Shell shell;
    bool dynamic = false;
    bool operator==(const Completions&) const = default;
};
constexpr auto describe(For<Completions>) {
    return command<Completions>(
        "Print the completion script for a shell",
        field(&Completions::shell, positional().make_required().with_help("The shell to complete for")),
        field(&Completions::dynamic, flag().with_help("A script that asks the program itself, which can then offer "
                                                      "values known only when it runs")));
}

// `man`: the man page.
struct ManPage {
    bool operator==(const ManPage&) const = default;
};
constexpr auto describe(For<ManPage>) {
    return command<ManPage>("Print the man page").named("man");
}

template <class T>
inline constexpr bool is_ready_made = std::is_same_v<T, Completions> || std::is_same_v<T, ManPage>;

template <class Record>
constexpr bool reaches_ready_made();

template <class... Alternatives>
constexpr bool any_reaches_ready_made(const std::variant<Alternatives...>* /*tag*/) {
    return ((is_ready_made<Alternatives> || reaches_ready_made<Alternatives>()) || ...);
}

// Whether a command line can choose a ready-made record somewhere below `Record`.
template <class Record>
constexpr bool reaches_ready_made() {
    using Group = SubcommandGroupOf<Record>;
    if constexpr (std::is_void_v<Group>) {
        return false;
    } else {
        return any_reaches_ready_made(static_cast<const Group*>(nullptr));
    }
}

// What the ready-made record chosen on a line prints, made only once the
// run helper prints it: `text` over the program's tree and the record
// chosen. Its two functions are the library's, so that the walk to the
// chosen record, compiled for each program, handles no text; and only a
// program that can choose such a record links the writers they call.
struct ReadyMade {
    std::string (*text)(const Command& tree, const void* chosen) = nullptr;
    const void* chosen = nullptr;
};
// `chosen` points to the record chosen: a Completions for the first, a
// ManPage for the second.
std::string completions_text(const Command& tree, const void* chosen);
std::string man_page_text(const Command& tree, const void* chosen);

template <class Record>
ReadyMade ready_made_below(const Record& record);

// The ready-made record the group holds, or one below the alternative it
// holds; asked by position, not visited, so that only those alternatives
// compile to anything.
template <class... Alternatives>
ReadyMade ready_made_in(const std::variant<Alternatives...>& group) {
    ReadyMade out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        const auto look_at = [&](auto position) {
            constexpr std::size_t at = decltype(position)::value;
            using Chosen = std::variant_alternative_t<at, std::variant<Alternatives...>>;
            if constexpr (is_ready_made<Chosen> || reaches_ready_made<Chosen>()) {
                const Chosen* chosen = std::get_if<at>(&group);
                if (chosen == nullptr) return;
                if constexpr (std::is_same_v<Chosen, Completions>) {
                    out = {&completions_text, chosen};
                } else if constexpr (std::is_same_v<Chosen, ManPage>) {
                    out = {&man_page_text, chosen};
                } else {
                    out = ready_made_below(*chosen);
                }
            }
        };
        (look_at(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::index_sequence_for<Alternatives...>{});
    return out;
}

// The ready-made record chosen below `record`, if the line chose one.
template <class Record>
ReadyMade ready_made_below(const Record& record) {
    ReadyMade out;
    for_each_field<Record>([&](auto field) {
        constexpr const auto& one = decltype(field)::value;
        if constexpr (is_subcommand_field<std::remove_cvref_t<decltype(one)>>) {
            const auto& member = record.*one.member;
            if constexpr (is_optional<std::remove_cvref_t<decltype(member)>>) {
                if (member) out = ready_made_in(variant_of(*member));
            } else {
                out = ready_made_in(variant_of(member));
            }
        }
    });
    return out;
}

// What the root record's line asks the run helper to print, if it chose a
// ready-made record. A program that compiles `parse<Root>` once (parse.hpp)
// compiles this beside it, with the same `extern template` line.
template <class Root>
std::optional<std::string> ready_made_output(const Root& root) {
    if constexpr (reaches_ready_made<Root>()) {
        const ReadyMade chosen = ready_made_below(root);
        if (chosen.text == nullptr) return std::nullopt;
        return chosen.text(CommandOf<Root>::command, chosen.chosen);
    } else {
        return std::nullopt;
    }
}

}  // namespace argot::records
