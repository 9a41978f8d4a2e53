/*
 * Stores what was parsed for one command as a list of entries, each tying an argument's index to a
 * value, with an optional nested match for the subcommand. Values are appended in the order they
 * are added. Once an entry is marked taken, lookups pass over it as if it had not been given.
 * Reads that don't fit the declaration end in a ProgrammingError instead of an empty result.
 */
#include "argot/match.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "argot/text.hpp"

namespace argot {

// Only a pointer to the command is kept, so the command must outlive the match.
Match::Match(const Command& command) : command_(&command) {}
Match::Match(Match&&) noexcept = default;
Match& Match::operator=(Match&&) noexcept = default;
Match::~Match() = default;

void Match::add(std::size_t arg_index, Value value) {
    // Room for one value per declared argument is set aside at the first add; repeated values can
    // still grow the list beyond it.
    if (entries_.empty()) entries_.reserve(command_->args.size());
    entries_.push_back(Entry{arg_index, false, std::move(value)});
}

// Repeats share one entry that holds the tally: three calls for the same index leave a single
// entry with the value 3, for which count() gives 1.
void Match::add_occurrence(std::size_t arg_index) {
    for (Entry& entry : entries_) {
        // Entries of another argument, taken ones and those not holding a tally all give null here
        // and are passed over. After a take, the tally thus starts again at 1 in a new entry.
        auto* count = entry.arg == arg_index && !entry.taken ? std::get_if<std::uint64_t>(&entry.value) : nullptr;
        if (count == nullptr) continue;
        // No line is long enough to reach the limit; staying at it costs nothing.
        if (*count != std::numeric_limits<std::uint64_t>::max()) ++*count;
        return;
    }
    add(arg_index, Value{std::uint64_t{1}});
}

bool Match::has(std::size_t arg_index) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.arg == arg_index && !e.taken; });
}

std::size_t Match::count(std::size_t arg_index) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const Entry& e) { return e.arg == arg_index && !e.taken; }));
}

void Match::set_subcommand(std::string_view name, Match match) {
    subcommand_ = std::make_unique<SubcommandMatch>(SubcommandMatch{name, std::move(match)});
}

namespace {

// A consumer read the match wrongly: no user input can cause this, and
// carrying on would pass an empty result off as an argument not given.
[[noreturn]] void misuse(const Command& command, std::string_view what, std::string_view id) {
    throw ProgrammingError("argot: programming error: " + std::string(what) + " " + quote_debug(id) + " of command " +
                           quote_debug(command.name));
}

}  // namespace

// Checks the id and the type, not whether the argument was given.
std::size_t Match::checked_index(std::string_view id, bool (*holds)(const ValueType&)) const {
    const auto index = arg_index(command_->args, id);
    if (!index) misuse(*command_, "no argument has the id", id);
    if (!holds(command_->args[*index].type)) misuse(*command_, "read as another type than its values:", id);
    return *index;
}

void Match::check_ref(const Arg* args, std::size_t index) const {
    // The address of the argument array identifies the command, so an index from another command
    // is refused even when it is in range here. `args[index]` must be readable, since the message
    // takes the id from it.
    if (index >= command_->args.size() || command_->args.data() != args) {
        misuse(*command_, "read by the position of another command's argument", args[index].id);
    }
}

void Match::taken_twice(std::size_t index) const {
    misuse(*command_, "a value was taken twice from", command_->args[index].id);
}

void Match::added_as_another_type(std::size_t index) const {
    misuse(*command_, "a value of another type than its argument's was added to", command_->args[index].id);
}

bool Match::contains(std::string_view id) const {
    return find_given(id).has_value();
}

// An unknown id gives nullopt, the same as an argument not given, whereas checked_index throws for
// it.
std::optional<std::size_t> Match::find_given(std::string_view id) const {
    const auto index = arg_index(command_->args, id);
    if (!index || !has(*index)) return std::nullopt;
    return index;
}

std::optional<std::string_view> Match::subcommand_name() const {
    if (!subcommand_) return std::nullopt;
    return subcommand_->name;
}

std::optional<SubcommandMatch> Match::take_subcommand() {
    if (!subcommand_) return std::nullopt;
    std::optional<SubcommandMatch> taken(std::move(*subcommand_));
    // Without the reset, the moved-from match would still count as present, and a second take
    // would return it instead of nullopt.
    subcommand_.reset();
    return taken;
}

}  // namespace argot
