// Mistakes in a declared tree, found while the program compiles. A tree in
// static storage is a constant expression, so a duplicate name or a conflict
// naming nothing need not wait for a user to trip over it. Every tree is
// checked where it becomes one the parser reads fast: argot::indexed<root>
// (index.hpp) for a tree written by hand, argot::parse<root> for one parsed
// straight away, and each record's command (records/tree.hpp). A program
// writes no line of its own for it.
//
// The first error line the compiler prints names the mistake, the command's
// path, the argument at fault and the name it repeats or refers to, as the
// arguments of a template that has no definition. GCC:
//
//     error: incomplete type 'argot::declaration_mistake<argot::TreeMistake::duplicate_long_name,
//     argot::in_command<argot::TreeName<9>{"tool list"}>, argot::argument<argot::TreeName<7>{"offline"}>,
//     argot::named<argot::TreeName<3>{"all"}> >' used in nested name specifier
//
// clang, which shows a name as its letters:
//
//     error: implicit instantiation of undefined template 'argot::declaration_mistake<
//     argot::TreeMistake::duplicate_long_name, argot::in_command<'t', 'o', 'o', 'l', ' ', 'l', 'i', 's', 't'>, ...>'
//
// Built-in entries (help, version) are not part of the declaration, so a
// declared `help` subcommand or `--help` option replaces the built-in and is
// no mistake. first_tree_mistake answers the same question as a value, at
// compile time or at run time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "argot/decl/decl.hpp"

namespace argot {

enum class TreeMistake : std::uint8_t {
    none,
    // A name that an earlier sibling already has as its name or alias.
    duplicate_subcommand_name,
    // An alias equal to a sibling's name or alias, or to its own name.
    duplicate_subcommand_alias,
    duplicate_argument_id,
    duplicate_long_name,
    duplicate_short_name,
    conflict_names_unknown_argument,
    conflict_names_its_own_argument,
    group_names_unknown_argument,
    // requires_arg or required_unless.
    requirement_names_unknown_argument,
    requirement_names_its_own_argument,
    // Required always, it cannot be excused: on records, a plain member with
    // no initialiser is required, so an optional member says "unless".
    required_unless_on_a_required_argument,
    // Optional positionals can only be left off from the end, so none may
    // come before a required one.
    required_positional_after_optional,
    list_positional_not_last,
    positionals_beside_subcommands,
    // Global options are named on the line; a positional cannot be.
    global_positional,
    // A command below one with a global option declares its long or short
    // name too, or has it as a built-in flag (-h/--help, and -V/--version
    // where it has a version): the global would be unreachable there.
    global_name_taken_below,
    // A counted flag records how often its name was given: no name, a
    // default, `required`, `trailing` or a value type other than its count
    // cannot hold with that.
    counted_flag_with_value_settings,
    // in_range on an argument whose values are no numbers.
    range_on_an_argument_that_is_not_a_number,
    // in_range reversed, or beyond what the number type holds.
    range_that_the_number_type_cannot_take,
    // A default that is no number of the type, or outside its range.
    default_outside_the_numbers_accepted,
    // A count or a request for help or the version is made by naming the
    // flag on the line; no value of a variable can stand in for it.
    environment_variable_on_a_counted_flag,
    environment_variable_on_a_help_or_version_flag,
    // Empty, or not made of letters, digits and '_' with no digit first:
    // no shell could set it.
    environment_variable_name_is_not_a_name,
    // Only a flag that sets true can be set back, and only by a long name.
    negatable_but_not_a_flag,
    negatable_without_a_long_name,
    // A negatable flag's default is what it holds when absent: true or false.
    negatable_default_not_true_or_false,
    // `no-<name>` of a negatable flag is another long name of the command,
    // or of a global from a command above (either way round).
    negated_name_taken,
    // Only a list holds the pieces of a split word.
    delimiter_on_an_argument_that_is_not_a_list,
    // A letter, digit, '-', blank, control or non-ASCII byte would split
    // words that are values or names themselves.
    delimiter_not_punctuation,
    // completes() says what a word is: a number, a choice's word, a flag or
    // a count is no folder, file or command.
    completion_on_a_value_that_is_not_text_or_a_path,
};

// A command's place in its tree, by name, outermost first (the parser's
// CommandPath points at declarations; this one holds only names, so a
// constant expression can carry it into an error). A path deeper than
// it holds keeps its innermost commands and says that it was cut.
struct NamePath {
    static constexpr std::size_t max_depth = 8;

    std::array<std::string_view, max_depth> names{};
    std::size_t depth = 0;
    bool truncated = false;

    constexpr NamePath below(std::string_view command) const {
        NamePath next = *this;
        if (next.depth == max_depth) {
            for (std::size_t i = 1; i < max_depth; ++i) next.names[i - 1] = next.names[i];
            next.truncated = true;
            --next.depth;
        }
        next.names[next.depth++] = command;
        return next;
    }
};

// Where a mistake is, by name: the command, the argument, subcommand or group
// at fault, and the name it repeats or refers to.
struct TreeFinding {
    TreeMistake mistake = TreeMistake::none;
    NamePath command{};
    std::string_view argument{};
    std::string_view name{};

    constexpr explicit operator bool() const { return mistake != TreeMistake::none; }
};

namespace tree_check {

constexpr TreeFinding finding(TreeMistake mistake, const NamePath& at, std::string_view argument,
                              std::string_view name) {
    return TreeFinding{mistake, at, argument, name};
}

// The short name as a one-letter view of the declaration's own storage.
constexpr std::string_view short_name_of(const Arg& arg) {
    return {&arg.short_name, 1};
}

constexpr bool declares_id(const Command& command, std::string_view id) {
    return arg_index(command.args, id).has_value();
}

constexpr TreeFinding repeated_argument_names(const Command& command, const NamePath& at) {
    const auto args = command.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (args[i].id == args[j].id) {
                return finding(TreeMistake::duplicate_argument_id, at, args[i].id, args[j].id);
            }
            if (!args[i].long_name.empty() && args[i].long_name == args[j].long_name) {
                return finding(TreeMistake::duplicate_long_name, at, args[i].id, args[i].long_name);
            }
            if (args[i].short_name != '\0' && args[i].short_name == args[j].short_name) {
                return finding(TreeMistake::duplicate_short_name, at, args[i].id, short_name_of(args[i]));
            }
        }
    }
    return {};
}

constexpr TreeFinding dangling_references(const Command& command, const NamePath& at) {
    for (const Arg& arg : command.args) {
        // By reference: GCC 12 takes a copied element of a declared array
        // for a modification of the tree and gives up.
        for (const std::string_view& other : arg.conflicts) {
            if (other.empty()) continue;
            if (other == arg.id) return finding(TreeMistake::conflict_names_its_own_argument, at, arg.id, other);
            if (!declares_id(command, other)) {
                return finding(TreeMistake::conflict_names_unknown_argument, at, arg.id, other);
            }
        }
    }
    for (const Arg& arg : command.args) {
        if (arg.required && !arg.unless[0].empty()) {
            return finding(TreeMistake::required_unless_on_a_required_argument, at, arg.id, arg.unless[0]);
        }
        for (const auto* relation : {&arg.requirements, &arg.unless}) {
            for (const std::string_view& other : *relation) {
                if (other.empty()) continue;
                if (other == arg.id) {
                    return finding(TreeMistake::requirement_names_its_own_argument, at, arg.id, other);
                }
                if (!declares_id(command, other)) {
                    return finding(TreeMistake::requirement_names_unknown_argument, at, arg.id, other);
                }
            }
        }
    }
    for (const ArgGroup& group : command.groups) {
        for (const std::string_view& member : group.members) {
            if (!declares_id(command, member)) {
                return finding(TreeMistake::group_names_unknown_argument, at, group.name, member);
            }
        }
    }
    return {};
}

constexpr bool optional_positional(const Arg& arg) {
    return !arg.required || arg.default_value.has_value();
}

constexpr TreeFinding misplaced_positionals(const Command& command, const NamePath& at) {
    const Arg* optional = nullptr;
    const Arg* list = nullptr;
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        if (command.has_subcommands()) {
            return finding(TreeMistake::positionals_beside_subcommands, at, arg.id, command.subcommands[0]->name);
        }
        if (list != nullptr) return finding(TreeMistake::list_positional_not_last, at, list->id, arg.id);
        if (arg.initial_at_run_time) continue;  // optional or not: known when the program runs
        if (optional != nullptr && !optional_positional(arg)) {
            return finding(TreeMistake::required_positional_after_optional, at, arg.id, optional->id);
        }
        if (optional == nullptr && optional_positional(arg)) optional = &arg;
        if (arg.is_list()) list = &arg;
    }
    return {};
}

constexpr std::size_t word_count(const Command& command) {
    return 1 + command.aliases.size() + command.visible_aliases.size();
}
constexpr std::string_view word_of(const Command& command, std::size_t k) {
    if (k == 0) return command.name;
    if (k <= command.aliases.size()) return command.aliases[k - 1];
    return command.visible_aliases[k - 1 - command.aliases.size()];
}

// Whether the k-th word of sibling i (its name, then its aliases) already
// selects a subcommand: an earlier sibling, or sibling i by an earlier word.
constexpr bool word_taken(std::span<const Command* const> siblings, std::size_t i, std::size_t k) {
    const std::string_view word = word_of(*siblings[i], k);
    for (std::size_t j = 0; j <= i; ++j) {
        const std::size_t earlier_words = j < i ? word_count(*siblings[j]) : k;
        for (std::size_t l = 0; l < earlier_words; ++l) {
            if (word_of(*siblings[j], l) == word) return true;
        }
    }
    return false;
}

constexpr TreeFinding repeated_subcommand_words(const Command& command, const NamePath& at) {
    const auto siblings = command.subcommands;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        for (std::size_t k = 0; k < word_count(*siblings[i]); ++k) {
            if (!word_taken(siblings, i, k)) continue;
            const auto mistake =
                k == 0 ? TreeMistake::duplicate_subcommand_name : TreeMistake::duplicate_subcommand_alias;
            return finding(mistake, at, siblings[i]->name, word_of(*siblings[i], k));
        }
    }
    return {};
}

// Whether `name` is `no-<long>`: the name that sets a negatable flag back.
constexpr bool negates(std::string_view name, std::string_view long_name) {
    return name.size() == long_name.size() + 3 && name.starts_with("no-") && name.substr(3) == long_name;
}

constexpr TreeMistake negation_mistake(const Arg& arg) {
    if (!arg.negatable) return TreeMistake::none;
    if (arg.action != Action::SetTrue) return TreeMistake::negatable_but_not_a_flag;
    if (arg.long_name.empty()) return TreeMistake::negatable_without_a_long_name;
    if (arg.default_value && *arg.default_value != "true" && *arg.default_value != "false") {
        return TreeMistake::negatable_default_not_true_or_false;
    }
    return TreeMistake::none;
}

// Printable ASCII punctuation: no byte that begins a name or a number, nor
// one that a word may not hold as it is.
constexpr bool punctuation(char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return c > ' ' && c < '\x7f' && !letter && !digit && c != '-';
}

constexpr TreeMistake delimiter_mistake(const Arg& arg) {
    if (!arg.is_delimited()) return TreeMistake::none;
    if (!arg.is_list()) return TreeMistake::delimiter_on_an_argument_that_is_not_a_list;
    if (!punctuation(arg.delimiter)) return TreeMistake::delimiter_not_punctuation;
    return TreeMistake::none;
}

constexpr TreeFinding misdeclared_flags(const Command& command, const NamePath& at) {
    for (const Arg& arg : command.args) {
        if (arg.global && arg.is_positional()) return finding(TreeMistake::global_positional, at, arg.id, arg.id);
        if (arg.is_counted() && (arg.is_positional() || arg.default_value || arg.required || arg.trailing ||
                                 !holds_values_of<std::uint64_t>(arg.type))) {
            return finding(TreeMistake::counted_flag_with_value_settings, at, arg.id, arg.id);
        }
        for (const TreeMistake mistake : {negation_mistake(arg), delimiter_mistake(arg)}) {
            if (mistake != TreeMistake::none) return finding(mistake, at, arg.id, arg.id);
        }
        if (!arg.negatable) continue;
        for (const Arg& other : command.args) {
            if (negates(other.long_name, arg.long_name)) {
                return finding(TreeMistake::negated_name_taken, at, arg.id, other.long_name);
            }
        }
    }
    return {};
}

constexpr bool makes_numbers(const ValueType& type) {
    return holds_values_of<std::uint64_t>(type) || holds_values_of<std::uint32_t>(type) ||
           holds_values_of<std::int64_t>(type) || holds_values_of<double>(type);
}

constexpr TreeFinding misdeclared_numbers(const Command& command, const NamePath& at) {
    for (const Arg& arg : command.args) {
        const NumberKind kind = arg.type.number_kind();
        if (kind == NumberKind::None) continue;
        if (!makes_numbers(arg.type))
            return finding(TreeMistake::range_on_an_argument_that_is_not_a_number, at, arg.id, arg.id);
        if (kind == NumberKind::Unfit)
            return finding(TreeMistake::range_that_the_number_type_cannot_take, at, arg.id, arg.id);
        if (arg.default_value && !may_be_number_of(arg.type, *arg.default_value)) {
            return finding(TreeMistake::default_outside_the_numbers_accepted, at, arg.id, *arg.default_value);
        }
    }
    return {};
}

constexpr TreeFinding misdeclared_completions(const Command& command, const NamePath& at) {
    for (const Arg& arg : command.args) {
        if (arg.completion == Complete::ByType) continue;
        const bool text_or_path = holds_values_of<std::string>(arg.type) || holds_values_of<PathWord>(arg.type);
        if (!arg.takes_value() || !text_or_path || !arg.type.words.empty()) {
            return finding(TreeMistake::completion_on_a_value_that_is_not_text_or_a_path, at, arg.id, arg.id);
        }
    }
    return {};
}

constexpr bool is_variable_name(std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

constexpr TreeFinding misdeclared_variables(const Command& command, const NamePath& at) {
    for (const Arg& arg : command.args) {
        if (!arg.env) continue;
        if (!is_variable_name(*arg.env)) {
            return finding(TreeMistake::environment_variable_name_is_not_a_name, at, arg.id, *arg.env);
        }
        if (arg.is_counted()) return finding(TreeMistake::environment_variable_on_a_counted_flag, at, arg.id, *arg.env);
        if (arg.ends_parse()) {
            return finding(TreeMistake::environment_variable_on_a_help_or_version_flag, at, arg.id, *arg.env);
        }
    }
    return {};
}

// The commands above the one being checked, innermost first, on the stack
// of the walk.
struct Outer {
    const Command* command;
    const Outer* next;
};

// The first name of `global` that `command` has as well, declared or built in.
constexpr std::string_view name_taken(const Command& command, const Arg& global) {
    const std::string_view long_name = global.long_name;
    const std::string_view letter = short_name_of(global);
    for (const Arg& arg : command.args) {
        if (!long_name.empty() && arg.long_name == long_name) return long_name;
        if (global.short_name != '\0' && arg.short_name == global.short_name) return letter;
    }
    const bool version = !command.version.empty();
    if (long_name == "help" || (version && long_name == "version")) return long_name;
    if (global.short_name == 'h' || (version && global.short_name == 'V')) return letter;
    return {};
}

// A long name of `command` that is the negation of `global`, or whose
// negation is the global's long name.
constexpr std::string_view negation_taken(const Command& command, const Arg& global) {
    for (const Arg& arg : command.args) {
        if (arg.long_name.empty()) continue;
        if (global.negatable && negates(arg.long_name, global.long_name)) return arg.long_name;
        if (arg.negatable && negates(global.long_name, arg.long_name)) return global.long_name;
    }
    return {};
}

constexpr TreeFinding globals_taken(const Command& command, const NamePath& at, const Outer* outer) {
    for (const Outer* level = outer; level != nullptr; level = level->next) {
        for (const Arg& global : level->command->args) {
            if (!global.global) continue;
            const std::string_view taken = name_taken(command, global);
            if (!taken.empty()) return finding(TreeMistake::global_name_taken_below, at, global.id, taken);
            const std::string_view negated = global.long_name.empty() ? taken : negation_taken(command, global);
            if (!negated.empty()) return finding(TreeMistake::negated_name_taken, at, global.id, negated);
        }
    }
    return {};
}

constexpr TreeFinding first_mistake_in(const Command& command, const NamePath& at, const Outer* outer = nullptr) {
    for (const auto check :
         {repeated_argument_names, dangling_references, misplaced_positionals, repeated_subcommand_words,
          misdeclared_flags, misdeclared_numbers, misdeclared_completions, misdeclared_variables}) {
        if (const TreeFinding found = check(command, at)) return found;
    }
    if (const TreeFinding found = globals_taken(command, at, outer)) return found;
    const Outer here{&command, outer};
    for (const Command* sub : command.subcommands) {
        if (const TreeFinding found = first_mistake_in(*sub, at.below(sub->name), &here)) return found;
    }
    return {};
}

// The path as one text: "tool remote add", or "... remote add" when it was
// cut. Writes to out unless it is null; returns the length either way.
constexpr std::size_t write_path(const NamePath& path, char* out) {
    std::size_t length = 0;
    const auto put = [&](std::string_view text) {
        for (const char c : text) {
            if (out != nullptr) out[length] = c;
            ++length;
        }
    };
    if (path.truncated) put("...");
    for (std::size_t i = 0; i < path.depth; ++i) {
        if (i > 0 || path.truncated) put(" ");
        put(path.names[i]);
    }
    return length;
}

}  // namespace tree_check

constexpr TreeFinding first_tree_mistake(const Command& root) {
    return tree_check::first_mistake_in(root, NamePath{}.below(root.name));
}

// A name as a template argument, so that the compiler prints it.
template <std::size_t N>
struct TreeName {
    static constexpr std::size_t size = N;
    char text[N + 1]{};

    constexpr explicit TreeName(std::string_view name) {
        for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
    }
    constexpr explicit TreeName(const NamePath& path) { tree_check::write_path(path, text); }
};

// The roles of the names in a message. GCC prints a TreeName as its text;
// clang 14 prints it as numbers, but a pack of characters as letters.
#if defined(__clang__)
template <char...>
struct in_command;
template <char...>
struct argument;
template <char...>
struct named;

namespace tree_check {
template <template <char...> class Role, TreeName name, std::size_t... i>
Role<name.text[i]...> spell(std::index_sequence<i...>);
}  // namespace tree_check
template <template <char...> class Role, TreeName name>
using Shown = decltype(tree_check::spell<Role, name>(std::make_index_sequence<name.size>{}));
#else
template <TreeName>
struct in_command;
template <TreeName>
struct argument;
template <TreeName>
struct named;

template <template <TreeName> class Role, TreeName name>
using Shown = Role<name>;
#endif

// Never defined but for no mistake: naming its member is the error whose
// first line shows the mistake and where it is.
template <TreeMistake mistake, class Command, class Argument, class Name>
struct declaration_mistake;
template <class Command, class Argument, class Name>
struct declaration_mistake<TreeMistake::none, Command, Argument, Name> {
    static constexpr bool none = true;
};

// How much of a tree one check covers: all of it, for a tree written by
// hand; or the command itself, and its globals' names below it, for a tree
// whose every command is checked where it is made (the record layer's).
enum class TreeScope : std::uint8_t { whole, own_level };

namespace tree_check {

// The globals of `command` against the names of every command below it.
constexpr TreeFinding globals_taken_below(const Command& command, const NamePath& at, const Outer& outer) {
    for (const Command* sub : command.subcommands) {
        const NamePath below = at.below(sub->name);
        if (const TreeFinding found = globals_taken(*sub, below, &outer)) return found;
        if (const TreeFinding found = globals_taken_below(*sub, below, outer)) return found;
    }
    return {};
}

constexpr TreeFinding first_mistake_at_level(const Command& command) {
    const NamePath at = NamePath{}.below(command.name);
    for (const auto check :
         {repeated_argument_names, dangling_references, misplaced_positionals, repeated_subcommand_words,
          misdeclared_flags, misdeclared_numbers, misdeclared_completions, misdeclared_variables}) {
        if (const TreeFinding found = check(command, at)) return found;
    }
    return globals_taken_below(command, at, Outer{&command, nullptr});
}

}  // namespace tree_check

namespace tree_check {

// Reads each part of the tree once, in a walk far cheaper than the checks.
constexpr std::size_t parts_of(const Command& command) {
    std::size_t count = command.aliases.size() + command.visible_aliases.size();
    for (const Arg& arg : command.args) count += arg.id.size();
    for (const ArgGroup& group : command.groups) count += group.members.size();
    for (const Command* sub : command.subcommands) count += parts_of(*sub);
    return count;
}

// Whether the tree can be read while compiling: not where making it failed
// already (a throw in a builder), which is then the one error rather than
// the first of every check that reads it.
template <const Command& root>
concept Readable = requires {
    typename std::integral_constant<std::size_t, parts_of(root)>;
};

}  // namespace tree_check

// The finding of one check, and its names as template arguments.
template <const Command& root, TreeScope scope>
struct TreeCheck {
    static constexpr TreeFinding found = [] {
        if constexpr (!tree_check::Readable<root>) {
            return TreeFinding{};
        } else if constexpr (scope == TreeScope::whole) {
            return first_tree_mistake(root);
        } else {
            return tree_check::first_mistake_at_level(root);
        }
    }();
    static constexpr TreeName<tree_check::write_path(found.command, nullptr)> command{found.command};
    static constexpr TreeName<found.argument.size()> argument_name{found.argument};
    static constexpr TreeName<found.name.size()> name{found.name};

    using mistake = declaration_mistake<found.mistake, Shown<in_command, command>, Shown<argument, argument_name>,
                                        Shown<named, name>>;
};

// Compiles only for a tree without mistakes. Trees are checked without it
// (see the top of this file); it stays for a tree that is never parsed.
template <const Command& root>
consteval bool check_tree() {
    return TreeCheck<root, TreeScope::whole>::mistake::none;
}

}  // namespace argot
