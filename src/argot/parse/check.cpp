#include "argot/parse/check.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "argot/decl/index.hpp"
#include "argot/decl/value.hpp"
#include "argot/parse/lexer.hpp"

namespace argot {
namespace {

using MaybeViolation = std::optional<Violation>;

#if defined(__GNUC__)
#define ARGOT_APART [[gnu::noinline]]
// Values from settings, and rules broken by values from beyond the line:
// rare, so compiled small.
#define ARGOT_RARE [[gnu::cold]]
#else
#define ARGOT_APART
#define ARGOT_RARE
#endif

// Which arguments hold a value: the first 64 known from one walk over the
// values, where asking each would walk them once an argument.
class Held {
   public:
    explicit Held(const Match& match)
        : match_(match), first_64_(match.command().args.empty() ? 0 : match.held_mask()) {}
    bool operator()(std::size_t i) const { return i < 64 ? ((first_64_ >> i) & 1U) != 0 : match_.has(i); }

   private:
    const Match& match_;
    std::uint64_t first_64_;
};

// A value is there and was not a negation: `--no-force` stores false, and
// counts as not given, so that it can undo `--force` for every rule too.
bool given(const Match& match, std::size_t i) {
    return match.has(i) && !(match.command().args[i].negatable && match.negated(i));
}

std::optional<std::size_t> find_given(const Match& match, std::string_view id) {
    const auto i = match.find_given(id);
    return i && given(match, *i) ? i : std::nullopt;
}

MaybeViolation check_subcommand(const Match& match) {
    if (match.command().subcommand_required && !match.subcommand_name()) return violation::SubcommandMissing{};
    return std::nullopt;
}

MaybeViolation check_conflicts(const Match& match) {
    const Command& command = match.command();
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (!given(match, i)) continue;
        for (std::string_view other : command.args[i].conflicts) {
            if (other.empty()) continue;
            if (const auto j = find_given(match, other)) return violation::Conflict{.given = i, .other = *j};
        }
    }
    return std::nullopt;
}

// The positions a check walks, in order: those the command's index lists
// for it, or every argument of a command without an index. Stops where
// `each` answers false; whether it went through.
template <class Each>
bool each_listed(const Command& command, std::span<const std::uint32_t> CommandIndex::*listed, Each each) {
    if (command.index != nullptr) {
        for (const std::uint32_t i : command.index->*listed) {
            if (!each(std::size_t{i})) return false;
        }
        return true;
    }
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (!each(i)) return false;
    }
    return true;
}

MaybeViolation check_required(const Match& match, const Held& held) {
    const Command& command = match.command();
    std::vector<std::size_t> missing;
    each_listed(command, &CommandIndex::may_have_to_be_given, [&](std::size_t i) {
        if (command.args[i].must_be_given() && !held(i)) missing.push_back(i);
        return true;
    });
    if (missing.empty()) return std::nullopt;
    return violation::RequiredMissing{std::move(missing)};
}

// A default stands in for a word, so it meets a requirement too.
bool present(const Match& match, std::size_t i) {
    const Arg& arg = match.command().args[i];
    return given(match, i) || (arg.default_word() && arg.takes_value());
}

MaybeViolation unmet_requirement(const Match& match, std::size_t given) {
    const auto args = match.command().args;
    for (const std::string_view& needed : args[given].requirements) {
        const auto j = needed.empty() ? std::nullopt : arg_index(args, needed);
        if (j && !present(match, *j)) return violation::RequiresMissing{.given = given, .needed = *j};
    }
    return std::nullopt;
}

// Missing, and none of the arguments that would excuse it given either.
MaybeViolation unexcused(const Match& match, std::size_t absent) {
    const auto args = match.command().args;
    violation::RequiredUnless missing{.arg = absent, .excusing = {}};
    for (const std::string_view& other : args[absent].unless) {
        const auto j = other.empty() ? std::nullopt : arg_index(args, other);
        if (!j) continue;
        if (given(match, *j)) return std::nullopt;
        missing.excusing.push_back(*j);
    }
    if (missing.excusing.empty()) return std::nullopt;
    return missing;
}

MaybeViolation check_requirements(const Match& match) {
    const auto args = match.command().args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!args[i].has_requirements()) continue;
        auto broken = given(match, i)     ? unmet_requirement(match, i)
                      : present(match, i) ? std::nullopt
                                          : unexcused(match, i);
        if (broken) return broken;
    }
    return std::nullopt;
}

// Named only for a violation: every command with fields has a group, and
// naming its members on each parse cost most of a parse's allocations.
std::vector<std::size_t> members_of(const Command& command, const ArgGroup& group) {
    std::vector<std::size_t> members;
    for (std::string_view id : group.members) {
        if (const auto index = arg_index(command.args, id)) members.push_back(*index);
    }
    return members;
}

MaybeViolation check_groups(const Match& match) {
    const Command& command = match.command();
    for (const ArgGroup& group : command.groups) {
        // Most groups only name their members; counting them would cost
        // every parse a lookup per member for nothing.
        if (!group.required && group.multiple) continue;
        std::size_t count = 0;
        for (std::string_view id : group.members) count += find_given(match, id) ? 1 : 0;
        if (group.required && count == 0) return violation::NoneOf{members_of(command, group)};
        if (!group.multiple && count > 1) return violation::OnlyOneOf{members_of(command, group)};
    }
    return std::nullopt;
}

// The words a flag reads in its variable, and what each says.
std::optional<bool> flag_word(std::string_view value) {
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return std::nullopt;
}

// The variable's value as the argument's: one value, or for a delimited
// list each piece, as on the line. Made into values the match owns, not
// kept as views: the variable's text lives no longer than the parse's checks.
std::optional<ValueProblem> add_values(Match& match, std::size_t i, std::string_view value) {
    const Arg& arg = match.command().args[i];
    const char delimiter = arg.is_delimited() ? arg.delimiter : '\0';
    std::vector<Value> values;
    std::optional<ValueProblem> refused;
    each_piece(value, delimiter, [&](std::string_view piece) {
        if (piece.empty() && delimiter != '\0') {
            refused =
                ValueProblem{.kind = ErrorKind::InvalidValue, .reason = Reason::EmptyPiece, .delimiter = delimiter};
            return false;
        }
        ParsedValue parsed = arg.type.parse(piece);
        if (auto* problem = std::get_if<ValueProblem>(&parsed)) {
            refused = *problem;
            return false;
        }
        values.push_back(std::get<Value>(std::move(parsed)));
        return true;
    });
    if (refused) return refused;
    for (Value& one : values) match.add(i, std::move(one));
    return std::nullopt;
}

// The number a refusal names views the refused value, which moves with the
// violation: copied out first, and the view left empty.
std::string owned_number(ValueProblem& problem) {
    std::string number(problem.number);
    problem.number = {};
    return number;
}

// The variable's value for the argument, taken as a word of the line would
// be. A flag whose variable says "false" stays absent, so that it conflicts
// with nothing.
MaybeViolation take_variable(Match& match, std::size_t i, std::string value) {
    const Arg& arg = match.command().args[i];
    if (arg.action == Action::SetTrue) {
        const std::optional<bool> given = flag_word(value);
        if (!given) {
            return violation::InvalidEnvironmentValue{
                .arg = i, .value = std::move(value), .problem = {ErrorKind::ValueValidation, Reason::NotFlagWord}};
        }
        if (*given) match.add_flag(i, true);
        return std::nullopt;
    }
    if (auto problem = add_values(match, i, value)) {
        std::string number = owned_number(*problem);
        return violation::InvalidEnvironmentValue{
            .arg = i, .value = std::move(value), .problem = *problem, .number = std::move(number)};
    }
    return std::nullopt;
}

// A setting's words for the argument. The settings' reader has checked that
// a flag's is "true" or "false" and a count's a number; a negatable flag set
// to false is negated, as `--no-force` would, so that it clears a default
// of true and counts as not given.
ARGOT_RARE MaybeViolation take_setting(Match& match, std::size_t i, Setting setting) {
    const Arg& arg = match.command().args[i];
    if (arg.action == Action::SetTrue) {
        const bool on = !setting.words.empty() && setting.words.front() == "true";
        if (on || arg.negatable) match.set_flag(i, on);
        return std::nullopt;
    }
    if (arg.is_counted()) {
        ParsedValue count = ValueType::U64.parse(setting.words.empty() ? "0" : setting.words.front());
        if (const auto* number = std::get_if<Value>(&count)) match.add_count(i, std::get<std::uint64_t>(*number));
        return std::nullopt;
    }
    for (std::string& word : setting.words) {
        if (auto problem = add_values(match, i, word)) {
            std::string number = owned_number(*problem);
            return violation::InvalidSettingValue{.arg = i,
                                                  .value = std::move(word),
                                                  .problem = *problem,
                                                  .number = std::move(number),
                                                  .place = std::move(setting.place)};
        }
    }
    return std::nullopt;
}

// An argument the line left out takes its variable's value, else its
// setting's, before any rule is checked: a value from beyond the line
// satisfies them as a given one does.
// Leniently, a value refused is passed over and the next argument filled.
template <bool lenient = false>
MaybeViolation fill_from_environment(Match& match, const Environment& environment,
                                     std::vector<violation::Source>& sources) {
    const Command& command = match.command();
    const Settings* settings = environment.settings();
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        const Arg& arg = command.args[i];
        if (match.has(i)) continue;
        if (arg.env) {
            if (std::optional<std::string> value = environment.value_of(*arg.env)) {
                if (auto broken = take_variable(match, i, std::move(*value)); broken && !lenient) return broken;
                if (match.has(i)) sources.push_back({.arg = i, .variable = *arg.env});
                continue;
            }
        }
        if (settings == nullptr) continue;
        if (std::optional<Setting> setting = settings->setting(command, i)) {
            FileFault place = setting->place;
            if (auto broken = take_setting(match, i, std::move(*setting)); broken && !lenient) return broken;
            if (match.has(i)) sources.push_back({.arg = i, .setting = std::move(place)});
        }
    }
    return std::nullopt;
}

// Flags record false, counted flags 0, and defaults apply as if given, so a consumer finds a
// value for every flag and every argument with a default.
// `held` is read before the first is filled: each argument is filled once.
// A default refused (one read when the program runs) is refused again for
// the violation, so that no problem is carried through the loop.
MaybeViolation fill_absent(Match& match, const Held& held) {
    const Command& command = match.command();
    const auto default_of = [&](const Arg& arg) { return arg.takes_value() ? arg.default_word() : std::nullopt; };
    std::size_t refused = command.args.size();
    each_listed(command, &CommandIndex::filled_when_absent, [&](std::size_t i) {
        const Arg& arg = command.args[i];
        if (held(i)) return true;
        if (arg.action == Action::SetTrue) {
            match.add_flag(i, arg.on_by_default());
        } else if (arg.is_counted()) {
            match.add_count(i, 0);
        } else if (const auto default_word = default_of(arg); default_word && match.store(i, arg.type, *default_word)) {
            refused = i;
            return false;
        }
        return true;
    });
    if (refused == command.args.size()) return std::nullopt;
    const Arg& arg = command.args[refused];
    return violation::InvalidDefault{.arg = refused, .problem = *match.store(refused, arg.type, *default_of(arg))};
}

// A broken rule names the arguments in it whose values came from beyond the
// line, and from where: the user did not type them.
struct WithSources {
    const std::vector<violation::Source>& sources;

    void add(std::vector<violation::Source>& into, std::size_t arg) const {
        for (const violation::Source& source : sources) {
            if (source.arg == arg) into.push_back(source);
        }
    }
    void operator()(violation::Conflict& conflict) const {
        add(conflict.sources, conflict.given);
        add(conflict.sources, conflict.other);
    }
    void operator()(violation::RequiresMissing& requirement) const { add(requirement.sources, requirement.given); }
    void operator()(violation::OnlyOneOf& group) const {
        for (const std::size_t member : group.members) add(group.sources, member);
    }
    void operator()(auto&) const {}
};

ARGOT_RARE MaybeViolation with_sources(MaybeViolation&& broken, const std::vector<violation::Source>& sources) {
    if (broken && !sources.empty()) std::visit(WithSources{sources}, *broken);
    return std::move(broken);
}

ARGOT_APART MaybeViolation check_throughout(Match& match, const Environment& environment) {
    // What the command declares nothing for costs nothing; a command without
    // an index is checked throughout.
    const CommandIndex* index = match.command().index;
    const bool conflicts = index == nullptr || index->any_conflicts;
    const bool required = index == nullptr || index->any_must_be_given;
    const bool groups = index == nullptr || index->any_constraining_group;
    const bool requirements = index == nullptr || index->any_requirements;
    const bool variables = index == nullptr || index->any_environment || environment.settings() != nullptr;
    std::vector<violation::Source> sources;  // filled only by values from beyond the line
    if (auto broken = variables ? fill_from_environment(match, environment, sources) : std::nullopt) return broken;
    if (auto broken = check_subcommand(match)) return broken;
    const Held held(match);
    if (auto broken = conflicts ? check_conflicts(match) : std::nullopt) return with_sources(std::move(broken), sources);
    if (auto broken = required ? check_required(match, held) : std::nullopt) return broken;
    if (auto broken = requirements ? check_requirements(match) : std::nullopt) return with_sources(std::move(broken), sources);
    if (auto broken = groups ? check_groups(match) : std::nullopt) return with_sources(std::move(broken), sources);
    return fill_absent(match, held);
}

}  // namespace

ARGOT_RARE void complete_leniently(Match& match, const Environment& environment) {
    std::vector<violation::Source> sources;
    (void)fill_from_environment<true>(match, environment, sources);
    (void)fill_absent(match, Held(match));
}

MaybeViolation check_and_complete(Match& match, const Environment& environment) {
    const CommandIndex* index = match.command().index;
    // Settings may give any argument a value, so a parse handed them checks
    // throughout.
    const bool settings = environment.settings() != nullptr;
    if (index != nullptr && index->checks_nothing && !settings) return std::nullopt;
    const bool lean = index != nullptr && !settings && !index->any_environment && !index->any_conflicts &&
                      !index->any_requirements && !index->any_constraining_group;
    if (!lean) return check_throughout(match, environment);
    // What most commands need, here: no variable, conflict, requirement or
    // group to look at, only the arguments that must be given and the
    // values of those left out. The rest is apart, so that they pay for none of it.
    if (auto broken = check_subcommand(match)) return broken;
    const Held held(match);
    if (auto broken = index->any_must_be_given ? check_required(match, held) : std::nullopt) return broken;
    return fill_absent(match, held);
}

}  // namespace argot
