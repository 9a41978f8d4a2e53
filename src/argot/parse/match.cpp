/*
 * Keeps the values matched for a command line in one flat list, entries_, each keyed by its
 * argument's position and its command's depth; below_ holds the path of subcommands and level_ the
 * depth being worked at. Writers such as add and store_checked append entries, and a text entry
 * points either at the caller's word or at a copy in owned_. Takers mark an entry instead of
 * removing it, so a second take can be told from an argument never given. Joining or splitting off
 * a subcommand renumbers depths. Typed reads that do not fit the command's declaration throw a
 * ProgrammingError.
 */
#include "argot/parse/match.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>

#include "argot/decl/builtins.hpp"
#include "argot/text/text.hpp"

namespace argot {

// A deque, so that a text once kept stays where the views of it point. A
// subcommand split off keeps its matches' texts alive with it.
struct OwnedWords {
    std::deque<std::string> texts;
    // Keepers of matches joined to this one: their entries were copied over with pointers into
    // these texts, so the texts must stay alive too.
    std::vector<Shared<OwnedWords>> joined;

    std::string_view keep(std::string text) { return texts.emplace_back(std::move(text)); }
};

Match::Match(Match&&) noexcept = default;
Match& Match::operator=(Match&&) noexcept = default;
Match::~Match() = default;

// Flattens a Value into an entry: a text moves into owned_ and the entry gets its address and
// length, while anything else becomes a 64-bit number, true as 1 for instance. value_of turns both
// back, going by the alternative recorded in `holds`.
void Match::add(std::size_t arg_index, Value value) {
    const std::size_t holds = value.index();
    std::visit(
        [&](auto& held) {
            using T = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, PathWord>) {
                if (!owned_) owned_ = Shared<OwnedWords>::make();
                std::string& text = [&]() -> std::string& {
                    if constexpr (std::is_same_v<T, PathWord>) {
                        return held.bytes;
                    } else {
                        return held;
                    }
                }();
                const std::string_view kept = owned_->keep(std::move(text));
                push(arg_index, holds, kept.data(), kept.size());
            } else {
                std::uint64_t number = 0;
                // A plain cast would cut 0.5 down to 0; floating_of restores the double from this
                // form when it is read.
                if constexpr (std::is_same_v<T, double>) {
                    number = raw_of(held);
                } else {
                    number = static_cast<std::uint64_t>(held);
                }
                push(arg_index, holds, nullptr, number);
            }
        },
        value);
}

// Nothing is stored when the word is refused. A type without a check has its word parsed into a
// Value, which add stores; one with a check stores the word unparsed.
std::optional<ValueProblem> Match::store_checked(std::size_t arg_index, const ValueType& type, std::string_view word) {
    if (type.check == nullptr) {
        ParsedValue parsed = type.parse(word);
        if (auto* problem = std::get_if<ValueProblem>(&parsed)) return *problem;
        add(arg_index, std::get<Value>(std::move(parsed)));
        return std::nullopt;
    }
    if (auto problem = type.check(type, word)) return problem;
    // Not a copy: the entry points into the caller's word, which must outlive the match unless
    // own_words is called first.
    push(arg_index, type.holds, word.data(), word.size());
    return std::nullopt;
}

// A counted flag has one entry that counts up, not one for each time it is given: three calls
// leave a single entry holding 3. Where that entry has been taken, a new one starts at 1.
void Match::add_occurrence(std::size_t arg_index) {
    const std::uint64_t key = key_here(arg_index);
    for (Entry& entry : entries_) {
        if (entry.key != key || entry.taken || entry.holds != value_alternative<std::uint64_t>) continue;
        // No line is long enough to reach the limit; staying at it costs nothing.
        if (entry.number != std::numeric_limits<std::uint64_t>::max()) ++entry.number;
        return;
    }
    add_count(arg_index, 1);
}

// The last setting wins, in place: on and then off leaves one entry holding 0, so count stays at
// 1.
void Match::set_flag(std::size_t arg_index, bool on) {
    const std::uint64_t key = key_here(arg_index);
    for (Entry& entry : entries_) {
        if (entry.key != key || entry.taken) continue;
        entry.number = on ? 1 : 0;
        return;
    }
    add_flag(arg_index, on);
}

// True only where false was recorded. A flag with no entry is not negated, which sets this apart
// from the opposite of a flag being on.
bool Match::negated(std::size_t arg_index) const {
    const std::uint64_t key = key_here(arg_index);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.key == key && !e.taken && e.holds == value_alternative<bool> && e.number == 0;
    });
}

bool Match::has(std::size_t arg_index) const {
    const std::uint64_t key = key_here(arg_index);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key && !e.taken; });
}

// Bit i stands for argument i of the current level, so values for arguments 0 and 3 give 9.
// Positions from 64 on have no bit, as shifting that far is undefined; for those has must be
// asked.
std::uint64_t Match::held_mask() const {
    std::uint64_t held = 0;
    for (const Entry& e : entries_) {
        if (e.level() == level_ && !e.taken && e.arg() < 64) held |= std::uint64_t{1} << e.arg();
    }
    return held;
}

// Counts entries not yet taken, so a counted flag given three times is 1 here.
std::size_t Match::count(std::size_t arg_index) const {
    const std::uint64_t key = key_here(arg_index);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key && !e.taken; }));
}

void Match::set_subcommand(std::string_view name, Match&& match) {
    std::size_t position = no_position;
    const EffectiveSubcommands subs(*command_);
    for (std::size_t i = 0; i < subs.size(); ++i) {
        // Both the command object and its name must agree. Without such a subcommand the match is
        // still attached, at no_position.
        if (subs[i] == match.root_ && subs[i]->name == name) position = i;
    }
    set_subcommand(position, std::move(match));
    below_[level_].name = name;
}

// What lies below the level read as this match's own goes: a second
// subcommand replaces the first, and what was matched below it.
void Match::drop_below() {
    // Values below this level exist only where a subcommand does, or did.
    if (below_.size() <= level_ && !stale_below_) return;
    // A key holds only position and depth, not the command. An old entry left one level down would
    // therefore be read as a value of whichever subcommand is attached next.
    entries_.keep_if([&](const Entry& e) { return e.level() <= level_; });
    below_.shrink_to(level_);
    stale_below_ = false;
}

// Hangs the other match's whole path and its values under the current level, in place of what was
// there.
void Match::set_subcommand(std::size_t position, Match&& match) {
    drop_below();
    // below_[k] is the command at depth k + 1, so after drop_below this one lands at
    // below_[level_], and the rest of its path must follow in order.
    below_.push_back(Below{match.root_, position, match.root_->name});
    for (const Below& below : match.below_) below_.push_back(below);
    for (Entry entry : match.entries_) {
        if (entry.level() > match.below_.size()) continue;  // a subcommand's it has left
        // The other match's own level 0 becomes the level below this one: with level_ at 1, its
        // depths 0 and 1 become 2 and 3.
        entry.key = key_of(entry.arg(), entry.level() + level_ + 1);
        entries_.push_back(entry);
    }
    if (!match.owned_) return;
    if (!owned_) {
        owned_ = std::move(match.owned_);
    } else if (owned_ != match.owned_) {
        // The entries just copied point into the other keeper, so it is held on to. A match that
        // came from take_subcommand shares this keeper already, and a keeper must not hold itself.
        owned_->joined.push_back(std::move(match.owned_));
    }
}

// Copies every text into the keeper, after which the words the match was parsed from may go.
// Lengths stay as they are; only the pointers change.
void Match::own_words() {
    if (entries_.empty()) return;
    if (!owned_) owned_ = Shared<OwnedWords>::make();
    for (Entry& entry : entries_) {
        if (entry.text == nullptr) continue;
        const std::string_view kept = owned_->keep(std::string(entry.word()));
        entry.text = kept.data();
    }
}

namespace {

// A consumer read the match wrongly: no user input can cause this, and
// carrying on would pass an empty result off as an argument not given.
[[noreturn]] void misuse(const Command& command, std::string_view what, std::string_view id) {
    throw ProgrammingError("argot: programming error: " + std::string(what) + " " + quote_debug(id) + " of command " +
                           quote_debug(command.name));
}

}  // namespace

// The position returned is valid in command_->args and its type passes `holds`. An unknown id
// throws, whereas contains and find_given treat it as not given.
std::size_t Match::checked_index(std::string_view id, bool (*holds)(const ValueType&)) const {
    const auto index = arg_index(command_->args, id);
    if (!index) misuse(*command_, "no argument has the id", id);
    if (!holds(command_->args[*index].type)) misuse(*command_, "read as another type than its values:", id);
    return *index;
}

// The id is looked up in the other command's arguments, since the position means something else,
// or nothing, in this one's.
void Match::not_this_commands(const Arg* args, std::size_t index) const {
    misuse(*command_, "read by the position of another command's argument", args[index].id);
}

// Depth 0 is the root and below_.size() the deepest command, so a path of two subcommands allows 0
// to 2. The depth is tested first because command_at relies on it.
void Match::check_at(std::uint32_t depth, std::size_t index, bool (*holds)(const ValueType&)) const {
    if (depth > below_.size() || index >= command_at(depth).args.size()) {
        throw ProgrammingError("argot: programming error: a read past the arguments matched under command " +
                               quote_debug(root_->name));
    }
    const Command& command = command_at(depth);
    if (!holds(command.args[index].type)) {
        misuse(command, "a read as another type than the values of", command.args[index].id);
    }
}

void Match::added_as_another_type_at(std::uint32_t depth, std::size_t index) const {
    misuse(command_at(depth), "a value of another type than its argument's was added to",
           command_at(depth).args[index].id);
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

// Gives nullopt for an unknown id as well as for an argument with no value left to take.
std::optional<std::size_t> Match::find_given(std::string_view id) const {
    const auto index = arg_index(command_->args, id);
    if (!index || !has(*index)) return std::nullopt;
    return index;
}

// Replaces any earlier subcommand at this level, then goes down into the new one. It must be on
// the path before the depth changes.
void Match::open_subcommand(std::size_t position, const Command& command) {
    drop_below();
    below_.push_back(Below{&command, position, command.name});
    go_to_depth(level_ + 1);
}

// Only the depth goes back up; the subcommand's path and values remain for take_subcommand. Needs
// an open_subcommand before it, as level 0 has nothing above.
void Match::close_subcommand() {
    go_to_depth(level_ - 1);
}

// Splits the next subcommand, with all below it, into a match of its own whose root is that
// subcommand. Nullopt when none was matched.
std::optional<SubcommandMatch> Match::take_subcommand() {
    if (below_.size() <= level_) return std::nullopt;
    const Below taken = below_[level_];
    // Filled where it is returned: a match is too large to move about freely.
    std::optional<SubcommandMatch> out(std::in_place, taken.name, taken.position, *taken.command);
    Match& sub = out->match;
    for (std::size_t k = level_ + 1; k < below_.size(); ++k) sub.below_.push_back(below_[k]);
    for (Entry entry : entries_) {
        // Skips this command's and its parents' values, and leftovers deeper than the path now
        // reaches.
        if (entry.level() <= level_ || entry.level() > below_.size()) continue;
        // From level_ 0, depths 1 and 2 become 0 and 1.
        entry.key = key_of(entry.arg(), entry.level() - (level_ + 1));
        sub.entries_.push_back(entry);
    }
    // Shared, not moved, because entries that stay here may point into the same texts.
    sub.owned_ = owned_;
    // Has to come last: it drops the path and entries that were just copied out.
    drop_below();
    return out;
}

// Reverses the storing done by add and store_checked. Texts are copied out, so the result does not
// depend on the match staying alive.
template <class T>
T Match::value_of(const Entry& entry) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(entry.word());
    } else if constexpr (std::is_same_v<T, PathWord>) {
        return PathWord{std::string(entry.word())};
    } else if constexpr (std::is_same_v<T, double>) {
        return floating_of(entry.number);
    } else {
        return static_cast<T>(entry.number);  // a std::int64_t in two's complement
    }
}

// Reads at any depth without marking, so it can be repeated, but values already taken are left
// out.
template <class T>
std::vector<T> Match::values_at(std::uint32_t depth, std::size_t arg_index) const {
    check_at(depth, arg_index, &holds_values_of<T>);
    std::vector<T> values;
    const std::uint64_t key = key_of(arg_index, depth);
    for (const Entry& entry : entries_) {
        if (entry.key != key || entry.taken) continue;
        if (entry.holds != value_alternative<T>) added_as_another_type_at(depth, arg_index);
        values.push_back(value_of<T>(entry));
    }
    return values;
}

// The value parser of the argument's type made each of its values, so each
// holds its type's alternative unless a value was added by hand under another.
template <class Sink>
bool Match::take_entries(std::size_t index, std::size_t holds, Sink sink) {
    // Tells the callers whether an entry taken earlier was passed on the way. With no value found,
    // true means taken before and false means never given.
    bool some_taken = false;
    const std::uint64_t key = key_here(index);
    for (Entry& entry : entries_) {
        if (entry.key != key) continue;
        if (entry.taken) {
            some_taken = true;
            continue;
        }
        entry.taken = true;
        if (entry.holds != holds) added_as_another_type(index);
        // A sink that answers false stops here, and later entries stay untaken for the next call.
        if (!sink(entry)) break;
    }
    return some_taken;
}

// Successive calls walk through the values: with two stored, the first call gives one, the second
// the other, and the third throws. An argument without entries gives nullopt every time.
template <class T>
std::optional<T> Match::take_first(std::size_t index) {
    std::optional<T> first;
    const bool some_taken = take_entries(index, value_alternative<T>, [&](const Entry& entry) {
        first.emplace(value_of<T>(entry));
        return false;
    });
    if (!first && some_taken) taken_twice(index);
    return first;
}

// A text's word where the match keeps it, not copied.
std::optional<std::string_view> Match::take_one_text(ArgRef<std::string> arg) {
    check_ref(arg.args(), arg.index());
    std::optional<std::string_view> word;
    const bool some_taken = take_entries(arg.index(), value_alternative<std::string>, [&](const Entry& entry) {
        // The view lasts only as long as the keeper's text or the caller's word it points at.
        word = entry.word();
        return false;
    });
    if (!word && some_taken) taken_twice(arg.index());
    return word;
}

template <class T>
std::vector<T> Match::take_every(std::size_t index) {
    std::vector<T> values;
    // Has to be asked before the take, since count skips taken entries.
    values.reserve(count(index));
    const bool some_taken = take_entries(index, value_alternative<T>, [&](const Entry& entry) {
        values.push_back(value_of<T>(entry));
        return true;
    });
    // What take_first left over is returned without complaint; only a take that finds everything
    // gone throws. Never given means an empty vector.
    if (some_taken && values.empty()) taken_twice(index);
    return values;
}

// Every type a match holds, each alternative of Value.
#define ARGOT_MATCH_TAKES(T)                                     \
    template std::optional<T> Match::take_first<T>(std::size_t); \
    template std::vector<T> Match::take_every<T>(std::size_t);   \
    template std::vector<T> Match::values_at<T>(std::uint32_t, std::size_t) const;
// The template bodies live in this file, so other files can link only to the types listed here.
ARGOT_MATCH_TAKES(bool)
ARGOT_MATCH_TAKES(std::uint64_t)
ARGOT_MATCH_TAKES(std::uint32_t)
ARGOT_MATCH_TAKES(std::string)
ARGOT_MATCH_TAKES(PathWord)
ARGOT_MATCH_TAKES(std::int64_t)
ARGOT_MATCH_TAKES(double)
#undef ARGOT_MATCH_TAKES

}  // namespace argot
