// A rule that the words given to one command broke together, as checking
// finds it: which rule, and the arguments it concerns by their position among
// the command's. Facts only, with nothing worded or laid out; the parser makes
// the error from them once (error.hpp's violated), where the command's path
// is known.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argot/decl/value.hpp"
#include "argot/error/file_fault.hpp"

namespace argot {
namespace violation {

// An argument whose value came from beyond the line: its variable, or a
// config file's setting. A rule it took part in breaking says so.
struct Source {
    std::size_t arg;
    std::string_view variable{};  // the declaration's name of it; empty: a setting
    FileFault setting{};          // the setting's file, place, key and table
};

// The command requires a subcommand and none was named.
struct SubcommandMissing {};
// `given` was given with `other`, which it declares it conflicts with.
struct Conflict {
    std::size_t given;
    std::size_t other;
    std::vector<Source> sources{};
};
// Required arguments not given: each one, or every member of a required
// group of which none was given.
struct RequiredMissing {
    std::vector<std::size_t> args;
};
// More than one member of a group that allows one.
struct OnlyOneOf {
    std::vector<std::size_t> members;
    std::vector<Source> sources{};
};
// No member of a group of which one at least must be given.
struct NoneOf {
    std::vector<std::size_t> members;
};
// `given` was given without `needed`, which it requires.
struct RequiresMissing {
    std::size_t given;
    std::size_t needed;
    std::vector<Source> sources{};
};
// `arg` was not given, nor any of `excusing`, which would have excused it.
struct RequiredUnless {
    std::size_t arg;
    std::vector<std::size_t> excusing;
};
// The argument's declared default is no value of its type.
struct InvalidDefault {
    std::size_t arg;
    ValueProblem problem;
};

// The value of the argument's environment variable is no value of its type.
struct InvalidEnvironmentValue {
    std::size_t arg;
    std::string value;     // as the variable holds it
    ValueProblem problem;  // its number left empty: see below
    // The number as written, a copy: a view into `value` would dangle once a
    // short value, kept inside the string itself, moves with the violation.
    std::string number{};
};

// A config file's value for the argument that is no value of its type.
struct InvalidSettingValue {
    std::size_t arg;
    std::string value;     // the word the setting gave
    ValueProblem problem;  // its number left empty, as above
    std::string number{};
    FileFault place{};  // the file, line, column, key and table
};

}  // namespace violation

using Violation =
    std::variant<violation::SubcommandMissing, violation::Conflict, violation::RequiredMissing, violation::OnlyOneOf,
                 violation::InvalidDefault, violation::NoneOf, violation::RequiresMissing, violation::RequiredUnless,
                 violation::InvalidEnvironmentValue, violation::InvalidSettingValue>;

}  // namespace argot
