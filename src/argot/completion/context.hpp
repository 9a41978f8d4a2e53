// What a value completer (Arg::with_completer) is handed when a shell asks
// the program to complete: the partial word, the words before it, the values
// the parser reads from those words, typed, and the environment the parse
// sees. The values are what a parse of the words before the cursor would
// give each argument: the line, then its variable, then the settings, then
// its default. The words are read forgivingly, since a line being typed is
// rarely whole: a required argument missing, a word refused, a value left
// half-typed stop nothing, and what could be read is there. Nothing after
// the cursor is read.
//
//     std::vector<argot::Candidate> packages(const argot::CompletionContext& context) {
//         const std::optional<std::string> root = context.value(root_option);  // an ArgRef<std::string>
//         return installed_in(root.value_or("/"));
//     }
//
// On the record layer, a member is read by its pointer
// (argot/records/context.hpp): `context.value(&Notes::store)`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "argot/decl/decl.hpp"
#include "argot/parse/environment.hpp"
#include "argot/parse/match.hpp"

namespace argot {

class CompletionContext {
   public:
    // `match`: the values of the words before the cursor, completed from
    // `environment`; `commands`: the chain it holds, the root first. Each
    // must outlive the context, which only refers to them.
    CompletionContext(std::string_view partial, std::span<const std::string_view> words_before, const Match& match,
                      std::span<const Command* const> commands, const Environment& environment)
        : partial_(partial),
          words_before_(words_before),
          match_(&match),
          commands_(commands),
          environment_(&environment) {}

    // The part of the word under the cursor that the candidates complete:
    // after `--name=`, and in a delimited list after the last delimiter.
    std::string_view partial() const { return partial_; }
    // The words before it, program name excluded, as the shell gave them.
    std::span<const std::string_view> words_before() const { return words_before_; }

    // The environment the parse sees: the variables of the program's
    // System (none in a test unless it hands some), and its settings.
    const Environment& environment() const { return *environment_; }
    // The variable's value, when it is set and not empty.
    std::optional<std::string> variable(std::string_view name) const { return environment_->value_of(name); }

    // The first value of the argument, or nullopt when it has none or its
    // command is not on the line before the cursor. An ArgRef names an
    // argument of a tree in static storage with the type of its values, so
    // a wrong type or id does not compile.
    template <class T>
    std::optional<T> value(ArgRef<T> arg) const {
        std::vector<T> all = values(arg);
        if (all.empty()) return std::nullopt;
        return std::move(all.front());
    }
    // Every value of the argument, in order (a list's).
    template <class T>
    std::vector<T> values(ArgRef<T> arg) const {
        const std::optional<std::uint32_t> depth = depth_of(arg.args());
        if (!depth) return {};
        return match_->values_at<T>(*depth, arg.index());
    }

    // What the parse would put in a record's member, or nullopt where it
    // would put nothing: defined by the record layer (argot/records/context.hpp).
    template <class Record, class Member>
    auto value(Member Record::*member) const;

   private:
    // The innermost level whose command declares these arguments.
    std::optional<std::uint32_t> depth_of(const Arg* args) const {
        for (std::size_t depth = commands_.size(); depth-- > 0;) {
            if (commands_[depth]->args.data() == args) return static_cast<std::uint32_t>(depth);
        }
        return std::nullopt;
    }

    std::string_view partial_;
    std::span<const std::string_view> words_before_;
    const Match* match_;
    std::span<const Command* const> commands_;
    const Environment* environment_;
};

}  // namespace argot
