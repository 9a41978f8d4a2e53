// A command's names and facts, worked out while compiling: a parse finds a
// subcommand or an option by a key of its length and first byte before it
// reads a name, goes to the next positional by its position, and skips the
// checks that the command has nothing for. Indexing a tree checks it
// (validate.hpp): a tree with a mistake has no index and does not compile.
//
//     constexpr argot::Command plain_tool{.name = "tool", .args = tool_args, .subcommands = tool_commands};
//     constexpr argot::Command tool = argot::indexed<plain_tool>;  // parses as plain_tool does
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "argot/decl/decl.hpp"
#include "argot/decl/validate.hpp"

namespace argot {

// Length, first and last byte: most names of a command differ in one of them.
constexpr std::uint32_t name_key(std::string_view name) {
    if (name.empty()) return 0;
    const auto first = static_cast<unsigned char>(name.front());
    const auto last = static_cast<unsigned char>(name.back());
    return static_cast<std::uint32_t>(name.size() << 16U) ^ static_cast<std::uint32_t>(first << 8U) ^ last;
}

// Whether the n bytes at a and at b are the same. A name is short: read a
// word at a time, it costs less than the call to memcmp.
constexpr bool same_bytes(const char* a, const char* b, std::size_t n) {
    if (std::is_constant_evaluated()) return std::char_traits<char>::compare(a, b, n) == 0;
    const auto eight = [](const char* at) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        return word;
    };
    const auto four = [](const char* at) {
        std::uint32_t word = 0;
        std::memcpy(&word, at, 4);
        return word;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (eight(a + i) != eight(b + i)) return false;
        }
        return eight(a + n - 8) == eight(b + n - 8);
    }
    if (n >= 4) return four(a) == four(b) && four(a + n - 4) == four(b + n - 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

struct IndexedName {
    std::uint32_t key;       // name_key(name)
    std::uint32_t position;  // of what the name selects; empty_slot where no name is
    std::string_view name;
};

inline constexpr std::uint32_t empty_slot = static_cast<std::uint32_t>(-1);

// Names in an open-addressed table whose size is a power of two, at most
// half full: a lookup reads one slot, rarely a few, and a name only where
// the key is the same.
struct NameTable {
    std::span<const IndexedName> slots;

    static constexpr std::size_t slot_of(std::uint32_t key, std::size_t size) {
        return static_cast<std::size_t>((key * std::uint32_t{2654435761U}) >> 8U) & (size - 1);
    }

    constexpr std::optional<std::size_t> find(std::string_view word) const {
        if (slots.empty()) return std::nullopt;
        const std::uint32_t key = name_key(word);
        for (std::size_t i = slot_of(key, slots.size());; i = (i + 1) & (slots.size() - 1)) {
            const IndexedName& slot = slots[i];
            if (slot.position == empty_slot) return std::nullopt;
            // Equal keys mean equal lengths: the bytes are all that is left.
            if (slot.key == key && slot.name.size() == word.size() &&
                same_bytes(slot.name.data(), word.data(), word.size())) {
                return slot.position;
            }
        }
    }
};

constexpr std::size_t table_size(std::size_t names) {
    if (names == 0) return 0;
    std::size_t size = 2;
    while (size < 2 * names) size *= 2;
    return size;
}

// A name already in the table keeps its slot: the first of two equal names
// wins, as it would in a search in turn.
template <std::size_t Size>
constexpr void insert(std::array<IndexedName, Size>& table, std::string_view name, std::size_t position) {
    const std::uint32_t key = name_key(name);
    for (std::size_t i = NameTable::slot_of(key, Size);; i = (i + 1) & (Size - 1)) {
        if (table[i].position == empty_slot) {
            table[i] = IndexedName{key, static_cast<std::uint32_t>(position), name};
            return;
        }
        if (table[i].name == name) return;
    }
}

template <std::size_t Size>
constexpr std::array<IndexedName, Size> empty_table() {
    std::array<IndexedName, Size> table{};
    for (IndexedName& slot : table) slot.position = empty_slot;
    return table;
}

struct CommandIndex {
    // The declared subcommands' names and aliases.
    NameTable subcommands;
    // The declared arguments' long names.
    NameTable long_names;
    // Where the positionals stand among the arguments, in order.
    std::span<const std::uint32_t> positionals;
    // The arguments that the checks after matching look at, in order: those
    // that may have to be given, and those that hold a value when absent (a
    // flag, a count, a default), so that the checks walk only them.
    std::span<const std::uint32_t> may_have_to_be_given;
    std::span<const std::uint32_t> filled_when_absent;
    bool any_conflicts = false;
    bool any_must_be_given = false;
    bool any_constraining_group = false;  // required, or one member at most
    bool any_requirements = false;        // requires_arg or required_unless
    bool any_environment = false;         // an argument that falls back to a variable
    // None of the above, no subcommand required and no argument to fill:
    // the checks after matching have nothing to do.
    bool checks_nothing = false;
    // The same once a subcommand was matched, which a required one then is.
    bool checks_nothing_with_subcommand = false;
};

constexpr bool any_conflicts(std::span<const Arg> args) {
    for (const Arg& arg : args) {
        for (const std::string_view& other : arg.conflicts) {
            if (!other.empty()) return true;
        }
    }
    return false;
}

constexpr bool any_must_be_given(std::span<const Arg> args) {
    for (const Arg& arg : args) {
        if (arg.may_have_to_be_given()) return true;
    }
    return false;
}

constexpr bool any_constraining_group(std::span<const ArgGroup> groups) {
    for (const ArgGroup& group : groups) {
        if (group.constrains()) return true;
    }
    return false;
}

constexpr bool any_requirements(std::span<const Arg> args) {
    for (const Arg& arg : args) {
        if (arg.has_requirements()) return true;
    }
    return false;
}

constexpr bool any_environment(std::span<const Arg> args) {
    for (const Arg& arg : args) {
        if (arg.env) return true;
    }
    return false;
}

// Whether an argument left off the line holds a value all the same.
constexpr bool filled_when_absent(const Arg& arg) {
    return arg.action == Action::SetTrue || arg.is_counted() ||
           (arg.takes_value() && (arg.default_value || arg.initial_at_run_time));
}

// The positions of the arguments that `selects`, in order.
template <std::size_t N, class Selects>
constexpr std::array<std::uint32_t, N> positions_of(std::span<const Arg> args, Selects selects) {
    std::array<std::uint32_t, N> out{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (selects(args[i])) out[next++] = static_cast<std::uint32_t>(i);
    }
    return out;
}

template <class Selects>
constexpr std::size_t count_of(std::span<const Arg> args, Selects selects) {
    std::size_t n = 0;
    for (const Arg& arg : args) n += selects(arg) ? 1 : 0;
    return n;
}

template <const Command& C>
struct IndexOf {
    static constexpr std::size_t subcommand_names = [] {
        std::size_t n = 0;
        // A null entry stops the build here, being read while compiling; a
        // test for null would not compile under GCC's sanitizers, for which
        // an entry's address compared with null is no constant expression.
        for (const Command* sub : C.subcommands) n += 1 + sub->aliases.size() + sub->visible_aliases.size();
        return n;
    }();
    static constexpr std::array<IndexedName, table_size(subcommand_names)> subcommands = [] {
        auto table = empty_table<table_size(subcommand_names)>();
        for (std::size_t i = 0; i < C.subcommands.size(); ++i) {
            const Command* sub = C.subcommands[i];
            insert(table, sub->name, i);
            for (const std::string_view& alias : sub->aliases) insert(table, alias, i);
            for (const std::string_view& alias : sub->visible_aliases) insert(table, alias, i);
        }
        return table;
    }();

    static constexpr std::size_t long_count = [] {
        std::size_t n = 0;
        for (const Arg& arg : C.args) n += arg.long_name.empty() ? 0 : 1;
        return n;
    }();
    static constexpr std::array<IndexedName, table_size(long_count)> long_names = [] {
        auto table = empty_table<table_size(long_count)>();
        for (std::size_t i = 0; i < C.args.size(); ++i) {
            if (!C.args[i].long_name.empty()) insert(table, C.args[i].long_name, i);
        }
        return table;
    }();

    static constexpr auto is_positional = [](const Arg& arg) { return arg.is_positional(); };
    static constexpr auto positionals =
        positions_of<count_of(C.args, is_positional)>(C.args, is_positional);
    static constexpr auto may_be_required = [](const Arg& arg) { return arg.may_have_to_be_given(); };
    static constexpr auto may_have_to_be_given =
        positions_of<count_of(C.args, may_be_required)>(C.args, may_be_required);
    static constexpr auto filled = [](const Arg& arg) { return filled_when_absent(arg); };
    static constexpr auto filled_when_absent = positions_of<count_of(C.args, filled)>(C.args, filled);

    static constexpr bool checks_nothing_with_subcommand =
        !any_conflicts(C.args) && !any_must_be_given(C.args) && !any_constraining_group(C.groups) &&
        !any_requirements(C.args) && !any_environment(C.args) && filled_when_absent.empty();
    static constexpr bool checks_nothing = checks_nothing_with_subcommand && !C.subcommand_required;
    static constexpr CommandIndex index{.subcommands = {subcommands},
                                        .long_names = {long_names},
                                        .positionals = positionals,
                                        .may_have_to_be_given = may_have_to_be_given,
                                        .filled_when_absent = filled_when_absent,
                                        .any_conflicts = any_conflicts(C.args),
                                        .any_must_be_given = any_must_be_given(C.args),
                                        .any_constraining_group = any_constraining_group(C.groups),
                                        .any_requirements = any_requirements(C.args),
                                        .any_environment = any_environment(C.args),
                                        .checks_nothing = checks_nothing,
                                        .checks_nothing_with_subcommand = checks_nothing_with_subcommand};
};

// The command with its index, once its tree is checked (as far as `scope`
// says); it parses exactly as the command does. The check stands apart from
// the command, so a mistake is one error and not one more in each use.
template <const Command& C, TreeScope scope>
struct Indexed {
    static_assert(TreeCheck<C, scope>::mistake::none);
    static constexpr Command command = [] {
        Command out = C;
        out.index = &IndexOf<C>::index;
        return out;
    }();
};

template <const Command& C>
inline constexpr const Command& indexed = Indexed<C, TreeScope::whole>::command;

}  // namespace argot
