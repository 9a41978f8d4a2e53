// A value or a parse error: how every fallible call of the engine answers.
//
//     argot::Result<Match> r = argot::parse(tool, words);
//     if (r) use(r.value()); else report(r.error());
#pragma once

#include <utility>
#include <variant>

#include "argot/error/error.hpp"

namespace argot {

template <class T>
class [[nodiscard]] Result {
   public:
    // By reference: an error is large, and each move of it costs.
    Result(T&& value) : state_(std::move(value)) {}           // NOLINT: implicit by design
    Result(const T& value) : state_(value) {}                 // NOLINT: implicit by design
    Result(ParseError&& error) : state_(std::move(error)) {}  // NOLINT: implicit by design
    Result(const ParseError& error) : state_(error) {}        // NOLINT: implicit by design

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    ParseError& error() & { return std::get<1>(state_); }
    const ParseError& error() const& { return std::get<1>(state_); }
    ParseError&& error() && { return std::get<1>(std::move(state_)); }

   private:
    std::variant<T, ParseError> state_;
};

}  // namespace argot
