// What a successful parse yields: the values of each command level by argument
// id, in command-line order, and the subcommand matched below it, if any.
// Consumers take values out, so the records they build own them.
//
//     argot::Match& m = result.value();
//     std::optional<std::string> target = m.take_one<std::string>("target");
//     std::uint64_t timeout = *m.take_one<std::uint64_t>("timeout");  // has a default
//     if (auto sub = m.take_subcommand()) { /* sub->name, sub->match */ }
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "argot/decl.hpp"
#include "argot/value.hpp"

namespace argot {

struct SubcommandMatch;

class Match {
   public:
    explicit Match(const Command& command);
    Match(Match&&) noexcept;
    Match& operator=(Match&&) noexcept;
    ~Match();

    const Command& command() const { return *command_; }

    // Filled by the parser.
    void add(std::size_t arg_index, Value value);
    bool has(std::size_t arg_index) const;
    std::size_t count(std::size_t arg_index) const;
    void set_subcommand(std::string_view name, Match match);

    // Read by consumers. Ids that the command does not declare hold nothing.
    bool contains(std::string_view id) const;
    template <class T>
    std::optional<T> take_one(std::string_view id);
    template <class T>
    std::vector<T> take_all(std::string_view id);
    std::optional<std::string_view> subcommand_name() const;
    std::optional<SubcommandMatch> take_subcommand();

   private:
    struct Entry {
        std::size_t arg;
        bool taken;
        Value value;
    };
    std::optional<std::size_t> index_of(std::string_view id) const;

    const Command* command_;
    std::vector<Entry> entries_;
    std::unique_ptr<SubcommandMatch> subcommand_;
};

struct SubcommandMatch {
    std::string_view name;  // the canonical name, also when an alias was given
    Match match;
};

template <class T>
std::optional<T> Match::take_one(std::string_view id) {
    const auto index = index_of(id);
    if (!index) return std::nullopt;
    for (Entry& entry : entries_) {
        if (entry.arg != *index || entry.taken) continue;
        if (T* value = std::get_if<T>(&entry.value)) {
            entry.taken = true;
            return std::move(*value);
        }
    }
    return std::nullopt;
}

template <class T>
std::vector<T> Match::take_all(std::string_view id) {
    std::vector<T> values;
    const auto index = index_of(id);
    if (!index) return values;
    values.reserve(count(*index));
    for (Entry& entry : entries_) {
        if (entry.arg != *index || entry.taken) continue;
        if (T* value = std::get_if<T>(&entry.value)) {
            entry.taken = true;
            values.push_back(std::move(*value));
        }
    }
    return values;
}

}  // namespace argot
