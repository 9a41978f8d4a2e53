// libFuzzer target for the values a record takes: numbers of several widths
// and kinds, bounded by their type or a declared range, signed ones written
// with a leading '-', delimited lists, a negatable flag, and options that
// fall back to an environment variable. Beyond "no crash, no undefined
// behaviour, no exception escapes", every outcome is held to:
// - the same input parsed again gives the same outcome;
// - every member parsed lies within its type and declared range, and a
//   floating-point one is finite;
// - a variable that is set stands in for its option when the line leaves the
//   option out: the member holds what `--option=<value>` would give it, or the
//   parse fails naming the variable, and only when it would fail on the line
//   too; the line always wins over the variable;
// - whatever parses survives the round trip: to_args writes the record back,
//   and the words parse to an equal record with no environment at all
//   (unless to_args says no command line gives that record);
// - an error's message, display and debug form show no raw control, escape or
//   bidi character, from a word or from a variable's value.
//
// Input format: the first byte is the separator, and the words follow as in
// parse_cli_fuzz.cpp. The first two words are the values of VALUES_LEVEL and
// VALUES_SCALE (empty: set but empty, which counts as unset; missing: unset);
// the rest are the command line after the program's name.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argot/parse/environment.hpp"
#include "argot/records/debug.hpp"
#include "argot/records/parse.hpp"
#include "argot/records/to_args.hpp"
#include "argot/records/tree.hpp"
#include "argot/text/style.hpp"
#include "argot/text/text.hpp"
#include "argot/text/unicode.hpp"
#include "shown_text.hpp"

namespace values_fuzz {

enum class Arch { Amd64, Arm64, Riscv64 };

struct Values {
    std::int8_t tiny = 0;
    std::uint16_t port = 8080;
    std::int64_t offset = 0;
    float scale = 1.0F;
    double ratio = 0.5;
    std::optional<std::int32_t> level;
    std::vector<std::int16_t> steps;
    std::vector<Arch> arches;
    bool force = false;
    bool color = true;

    bool operator==(const Values&) const = default;
};

using namespace argot::records;
constexpr auto describe(For<Values>) {
    return command<Values>(
        "values", "Values", "Takes values", field(&Values::tiny, option()), field(&Values::port, option()),
        field(&Values::offset, option().with_short('o')), field(&Values::scale, option().with_env("VALUES_SCALE")),
        field(&Values::ratio, option().in_range(0.0, 1.0)),
        field(&Values::level, option().with_short('l').in_range(-100, 100).with_env("VALUES_LEVEL")),
        field(&Values::steps, option().with_short('s').with_delimiter(',')),
        field(&Values::arches, option().with_long("arch").with_delimiter(',')),
        field(&Values::force, flag().with_short('f').make_negatable()), field(&Values::color, flag().make_negatable()));
}

}  // namespace values_fuzz

namespace {

using fuzz_shown::holds_unsafe;
using fuzz_shown::is_clean;

using argot::ParseError;
using argot::Result;
using values_fuzz::Values;

// The variables, in the order the input gives their values, with the long
// option each stands in for.
struct Variable {
    std::string_view name;
    std::string_view option;
    char short_name;  // '\0': none
};
constexpr std::array<Variable, 2> variables{{{"VALUES_LEVEL", "--level", 'l'}, {"VALUES_SCALE", "--scale", '\0'}}};

struct Input {
    std::array<std::optional<std::string>, variables.size()> values;
    std::vector<std::string> words;  // the program's name first
};

// Only the variables declared are ever asked for.
struct Lookup {
    const Input* input;
    bool* stray;

    std::optional<std::string> operator()(std::string_view name) const {
        for (std::size_t i = 0; i < variables.size(); ++i) {
            if (variables[i].name == name) return input->values[i];
        }
        *stray = true;
        return std::nullopt;
    }
};

Input input_of(const std::uint8_t* data, std::size_t size) {
    Input input;
    input.words.emplace_back("values");
    if (size == 0) return input;
    const char separator = static_cast<char>(data[0]);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t index = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find(separator);
        const std::string_view word = rest.substr(0, end);
        if (index < variables.size()) {
            input.values[index++] = std::string(word);
        } else {
            input.words.emplace_back(word);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return input;
}

std::string show(const Input& input) {
    std::string out;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        out += std::string(variables[i].name) + "=" +
               (input.values[i] ? argot::quote_debug(*input.values[i]) : std::string("(unset)")) + " ";
    }
    for (const std::string& word : input.words) out += argot::quote_debug(word) + " ";
    return out;
}

[[noreturn]] void fail(const Input& input, std::string_view property, std::string_view detail) {
    const std::string line = show(input);
    std::fprintf(stderr, "\n*** %.*s\n*** input: %s\n*** %.*s\n", static_cast<int>(property.size()), property.data(),
                 line.c_str(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

Result<Values> parse(const std::vector<std::string>& words, const argot::Environment& environment = {}) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    return argot::records::parse<Values>(std::span<const std::string_view>(views), environment);
}

// ---- what is shown ------------------------------------------------------------

void check_error(const Input& input, const ParseError& error) {
    const std::string debug = error.debug();
    if (!is_clean(debug, false)) fail(input, "error debug form is not one clean line", debug);
    if (!argot::is_valid_utf8(error.message())) fail(input, "error message is not valid UTF-8", debug);
    const std::string display = error.display();
    if (!is_clean(display, true)) fail(input, "error display shows an unsafe character raw", debug);
    if (error.is_display_request()) return;
    if (error.message().empty()) fail(input, "error without a message", debug);
    if (!display.starts_with("error: ")) fail(input, "error display does not start with 'error: '", display);
    const auto verbatim = [&](const std::string& word) {
        if (holds_unsafe(word) && display.find(word) != std::string::npos) {
            fail(input, "error display holds a word verbatim", argot::quote_debug(word));
        }
    };
    for (const std::string& word : input.words) verbatim(word);
    for (const auto& value : input.values) {
        if (value) verbatim(*value);
    }
    const std::string styled =
        error.display(argot::Presentation{.width = input.words.size() % 50, .palette = argot::ansi_palette});
    if (!argot::is_valid_utf8(styled)) fail(input, "styled display is not valid UTF-8", styled);
}

// ---- what is parsed -----------------------------------------------------------

void check_same(const Input& input, const Result<Values>& first, const Result<Values>& again, std::string_view how) {
    if (first.ok() != again.ok()) fail(input, how, "one parse succeeded and the other failed");
    if (first.ok()) {
        const std::string a = argot::records::debug(first.value());
        const std::string b = argot::records::debug(again.value());
        if (!(first.value() == again.value()) || a != b) fail(input, how, a + "\nvs\n" + b);
    } else if (first.error().kind != again.error().kind || first.error().debug() != again.error().debug() ||
               first.error().display() != again.error().display()) {
        fail(input, how, first.error().debug() + "\nvs\n" + again.error().debug());
    }
}

void check_bounds(const Input& input, const Values& values) {
    const auto refuse = [&](std::string_view what) { fail(input, what, argot::records::debug(values)); };
    if (!std::isfinite(values.scale)) refuse("scale is not finite");
    if (!std::isfinite(values.ratio) || values.ratio < 0.0 || values.ratio > 1.0) refuse("ratio outside 0..=1");
    if (values.level && (*values.level < -100 || *values.level > 100)) refuse("level outside -100..=100");
}

// Whether the word is a cluster of short names that reaches `name`: flags
// (-f) go on, and the first name that takes a value takes the rest.
bool cluster_names(std::string_view word, char name) {
    if (name == '\0' || word.size() < 2 || word[0] != '-' || word[1] == '-') return false;
    for (const char c : word.substr(1)) {
        if (c == name) return true;
        if (c != 'f') return false;
    }
    return false;
}

// Whether the command line names the variable's option itself (`--name`,
// `--name=...`, `-n`, `-fn...`) before a "--". Every value-taking option of
// the tree is a number or a choice, so such a word that another option took
// as its value would fail the parse anyway.
bool on_the_line(const std::vector<std::string>& words, const Variable& variable) {
    const std::string_view option = variable.option;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word == "--") return false;
        if (word == option || (word.starts_with(option) && word.size() > option.size() && word[option.size()] == '=')) {
            return true;
        }
        if (cluster_names(word, variable.short_name)) return true;
    }
    return false;
}

// Whether the variable stands in for its option: set, not empty, and the
// option left out of the line.
bool stands_in(const Input& input, std::size_t i) {
    const std::optional<std::string>& value = input.values[i];
    return value && !value->empty() && !on_the_line(input.words, variables[i]);
}

// The variable's value as its option on the line takes it.
Result<Values> taken_alone(const Input& input, std::size_t i) {
    return parse({"values", std::string(variables[i].option) + "=" + *input.values[i]});
}

void check_precedence(const Input& input, const Result<Values>& with_env, const Result<Values>& line) {
    if (!line.ok()) {
        // Nothing is required and nothing conflicts: a variable can only add a
        // reason to fail.
        if (with_env.ok()) fail(input, "a variable made a failing line parse", argot::records::debug(with_env.value()));
        return;
    }
    // The record the line gives, each member whose variable stands in taken
    // from it; an error must name a variable whose value its option refuses.
    Values expected = line.value();
    std::array<bool, variables.size()> refused{};
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (!stands_in(input, i)) continue;
        const Result<Values> alone = taken_alone(input, i);
        if (!alone.ok()) {
            refused[i] = true;
        } else if (i == 0) {
            expected.level = alone.value().level;
        } else {
            expected.scale = alone.value().scale;
        }
    }
    const bool any_refused = refused[0] || refused[1];
    if (!any_refused) {
        if (!with_env.ok()) fail(input, "a variable the option would accept was refused", with_env.error().debug());
        if (!(with_env.value() == expected)) {
            fail(input, "the member does not hold the variable's value, or the line did not win",
                 argot::records::debug(with_env.value()) + "\nexpected\n" + argot::records::debug(expected));
        }
        return;
    }
    if (with_env.ok()) fail(input, "a variable the option refuses was taken", argot::records::debug(with_env.value()));
    const ParseError& error = with_env.error();
    bool named = false;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        named = named || (refused[i] && error.variable == variables[i].name &&
                          error.message().find(variables[i].name) != std::string::npos);
    }
    if (!named) fail(input, "a refused variable is not named", error.debug());
}

void check_round_trip(const Input& input, const Values& values) {
    const argot::records::CommandLine line = argot::records::to_args(values);
    if (line.problem) return;
    const Result<Values> back = parse(line.argv);
    const std::string written = argot::records::debug(values);
    if (!back.ok()) fail(input, "the words written back do not parse", written + "\n" + back.error().debug());
    const std::string read = argot::records::debug(back.value());
    if (!(back.value() == values) || read != written) {
        fail(input, "the words written back parse to another record", written + "\nvs\n" + read);
    }
}

void run_one(const Input& input) {
    bool stray = false;
    const Lookup lookup{&input, &stray};
    const argot::Environment environment(lookup);
    const Result<Values> first = parse(input.words, environment);
    const Result<Values> again = parse(input.words, environment);
    if (stray) fail(input, "a variable that no argument declares was read", "");
    check_same(input, first, again, "two parses of one input disagree");
    const Result<Values> line = parse(input.words);
    if (line.ok()) check_bounds(input, line.value());
    if (first.ok()) {
        check_bounds(input, first.value());
        check_round_trip(input, first.value());
    } else {
        check_error(input, first.error());
    }
    if (!line.ok()) check_error(input, line.error());
    check_precedence(input, first, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = input_of(data, size);
    try {
        run_one(input);
    } catch (const std::exception& e) {
        fail(input, "an exception escaped", e.what());
    } catch (...) {
        fail(input, "an exception escaped", "not a std::exception");
    }
    return 0;
}
