// The frame every parse case plugs into: what a registry entry holds, how a
// case body stops, and the one message each kind of failed check stops with.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#if __has_include(<source_location>)
#include <source_location>
#endif
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "argot/parse/match.hpp"
#include "argot/parse/result.hpp"
#include "cli/debug_line.hpp"
#include "cli/records.hpp"

namespace rook::cli_parse {

// Where a check stands. libc++ 14 has no std::source_location; the
// compilers' builtins behind it give the same file and line.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
inline constexpr bool columns_in_macros_are_the_callers = true;
#else
// clang's column of a call inside a macro is the macro's own.
inline constexpr bool columns_in_macros_are_the_callers = false;

class SourceLocation {
   public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            std::uint_least32_t column = __builtin_COLUMN()) noexcept {
        SourceLocation where;
        where.file_ = file;
        where.line_ = line;
        where.column_ = column;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return column_; }

   private:
    const char* file_ = "";
    std::uint_least32_t line_ = 0;
    std::uint_least32_t column_ = 0;
};
#endif

// ---- outcomes -------------------------------------------------------------

struct Failure {
    std::string message;
    // The failing check; none when no check failed (a non-zero termination
    // status, a programming error).
    std::optional<SourceLocation> where;
};

struct Outcome {
    std::optional<Failure> failure;  // none: the case passed

    bool passed() const { return !failure; }
};

// Thrown by a failing check and caught by the run function, so that a case
// ends at its first failing check and nothing after it runs.
struct Stop {
    std::string message;
    SourceLocation where;
};

[[noreturn]] void stop(std::string message, SourceLocation where = SourceLocation::current());

// ---- messages ---------------------------------------------------------------

std::string parse_error_message(const argot::ParseError& error);
std::string absent_command_message();
std::string mismatch_message(std::string_view text, const cli::Commands& command);
std::string equality_message(std::string_view actual, std::string_view expected);
std::string truth_message(std::string_view name, bool expected);
std::string pattern_message(std::string_view pattern);
std::string status_message(int status);

// ---- running a body ---------------------------------------------------------

Outcome outcome_of_status(int status);

// A body that returns nothing has termination status 0; one that returns an
// integer has that status.
template <class Body>
Outcome run_body(Body&& body) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            body();
            return outcome_of_status(0);
        } else {
            return outcome_of_status(static_cast<int>(body()));
        }
    } catch (Stop& stopped) {
        return Outcome{Failure{std::move(stopped.message), stopped.where}};
    } catch (const argot::ProgrammingError& error) {
        // A read the grammar got wrong fails this case alone, placed at the
        // case's declaration; the cases after it still run.
        return Outcome{Failure{error.what(), std::nullopt}};
    }
}

template <auto Body>
Outcome run_case() {
    return run_body(Body);
}

// ---- the registry -------------------------------------------------------------

enum class StopMode : std::uint8_t { must_not_stop, must_stop, must_stop_containing };

struct ExpectedStop {
    StopMode mode = StopMode::must_not_stop;
    std::string_view text{};  // what the stop message must contain, for must_stop_containing
};

enum class CaseKind : std::uint8_t { unit, integration, documentation, other };

struct Case {
    std::string_view name;
    ExpectedStop expected_stop;
    bool ignored;
    std::optional<std::string_view> ignore_reason;
    std::string_view source_file;
    std::uint32_t start_line;
    std::uint32_t start_column;
    std::uint32_t end_line;
    std::uint32_t end_column;
    bool compile_only;
    bool not_run;
    CaseKind kind;
    Outcome (*run)();
};

// `declared_at` is where the declaring macro stands; the name follows
// `name_offset` characters later on the same line.
template <auto Body>
constexpr Case declare_case(std::string_view name, SourceLocation declared_at, std::uint32_t name_offset) {
    const std::uint32_t column = declared_at.column() + name_offset;
    return Case{
        .name = name,
        .expected_stop = {},
        .ignored = false,
        .ignore_reason = std::nullopt,
        .source_file = declared_at.file_name(),
        .start_line = declared_at.line(),
        .start_column = column,
        .end_line = declared_at.line(),
        .end_column = column + static_cast<std::uint32_t>(name.size()),
        .compile_only = false,
        .not_run = false,
        .kind = CaseKind::integration,
        .run = &run_case<Body>,
    };
}

// The harness gets the cases in byte order of their names, not in source order.
template <std::size_t N>
constexpr std::array<Case, N> sorted_by_name(std::array<Case, N> cases) {
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.name < b.name; });
    return cases;
}

template <std::size_t N>
constexpr bool is_sorted_with_distinct_names(const std::array<Case, N>& cases) {
    return std::adjacent_find(cases.begin(), cases.end(),
                              [](const Case& a, const Case& b) { return !(a.name < b.name); }) == cases.end();
}

template <template <int> class Slot, int... N>
constexpr std::array<Case, sizeof...(N)> collect_cases(std::integer_sequence<int, N...>) {
    return sorted_by_name(std::array<Case, sizeof...(N)>{Slot<N>::entry...});
}

// Opens a case table in an unnamed namespace of one source file. Each
// ROOK_CASE fills the next slot, so the table lists every case declared in the
// file without anything registering itself at start-up.
#define ROOK_BEGIN_CASES \
    template <int>       \
    struct CaseSlot;     \
    constexpr int first_case_slot = __COUNTER__ + 1

#define ROOK_CASE(name)                                                                                    \
    void name();                                                                                           \
    template <>                                                                                            \
    struct CaseSlot<__COUNTER__ - first_case_slot> {                                                       \
        static constexpr ::rook::cli_parse::Case entry = ::rook::cli_parse::declare_case<&name>(           \
            #name, SourceLocation::current(), static_cast<std::uint32_t>(sizeof("ROOK_CASE(") - 1)); \
    };                                                                                                     \
    void name()

// Every case declared since ROOK_BEGIN_CASES, sorted by name.
#define ROOK_CASE_TABLE() \
    ::rook::cli_parse::collect_cases<CaseSlot>(std::make_integer_sequence<int, __COUNTER__ - first_case_slot>{})

// ---- checks -------------------------------------------------------------------

template <class T>
T unwrap(argot::Result<T> result, SourceLocation where = SourceLocation::current()) {
    if (!result.ok()) stop(parse_error_message(result.error()), where);
    return std::move(result).value();
}

template <class T>
T unwrap(std::optional<T> value, SourceLocation where = SourceLocation::current()) {
    if (!value) stop(absent_command_message(), where);
    return std::move(*value);
}

template <class T, class Variant>
inline constexpr bool is_alternative = false;
template <class T, class... Ts>
inline constexpr bool is_alternative<T, std::variant<Ts...>> = (std::same_as<T, Ts> || ...);

// The record of variant V, one level down for a Commands variant and two (inside
// Commands::Live) for a LiveCommands variant; null when the command is another.
template <class V, class C>
requires std::same_as<std::remove_const_t<C>, cli::Commands>
auto* find(C& command) {
    if constexpr (is_alternative<V, cli::Commands::Variant>) {
        return std::get_if<V>(&command.value);
    } else {
        static_assert(is_alternative<V, cli::LiveCommands::Variant>, "V is no variant of Commands or LiveCommands");
        auto* live = std::get_if<cli::Commands::Live>(&command.value);
        return live != nullptr ? std::get_if<V>(&live->command.value) : nullptr;
    }
}

// Variant test: the record of variant V, else a stop with the mismatch text
// and the whole command rendered.
template <class V>
V expect(cli::Commands command, std::string_view mismatch, SourceLocation where = SourceLocation::current()) {
    auto* found = find<V>(command);
    if (found == nullptr) stop(mismatch_message(mismatch, command), where);
    return std::move(*found);
}

// A pattern test that reports like a variant test.
inline void expect_that(const cli::Commands& command, bool matched, std::string_view mismatch,
                        SourceLocation where = SourceLocation::current()) {
    if (!matched) stop(mismatch_message(mismatch, command), where);
}

// The expected value takes the field's own type, so it renders as the field
// would: a literal compared with a text field shows quoted.
template <class T>
void check_eq(const T& actual, const std::type_identity_t<T>& expected,
              SourceLocation where = SourceLocation::current()) {
    if (!(actual == expected)) stop(equality_message(cli::debug(actual), cli::debug(expected)), where);
}

inline void check_true(bool value, std::string_view name, SourceLocation where = SourceLocation::current()) {
    if (!value) stop(truth_message(name, true), where);
}

inline void check_false(bool value, std::string_view name, SourceLocation where = SourceLocation::current()) {
    if (value) stop(truth_message(name, false), where);
}

inline void check_matches(bool matched, std::string_view pattern, SourceLocation where = SourceLocation::current()) {
    if (!matched) stop(pattern_message(pattern), where);
}

// Expected optional values, built whole.
inline constexpr std::nullopt_t None = std::nullopt;

template <class T>
constexpr std::optional<T> Some(T value) {
    return std::optional<T>(std::move(value));
}

}  // namespace rook::cli_parse
