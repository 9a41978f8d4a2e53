// A value or a parse error: how every fallible call of the engine answers.
//
//     argot::Result<Match> r = argot::parse(tool, words);
//     if (r) use(r.value()); else report(r.error());
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "argot/error/error.hpp"

namespace argot {

// Thrown by a Result asked for what it does not hold, as a std::variant
// would: made in the library.
[[noreturn]] void throw_bad_result_access();

// A union of its own rather than a std::variant: every program instantiates
// one for its record, and a variant's visiting tables cost each a good deal
// more to compile.
template <class T>
class [[nodiscard]] Result {
   public:
    // By reference: an error is large, and each move of it costs.
    Result(T&& value) : ok_(true) { new (&value_) T(std::move(value)); }  // NOLINT: implicit by design
    Result(const T& value) : ok_(true) { new (&value_) T(value); }        // NOLINT: implicit by design
    // NOLINTNEXTLINE: implicit by design
    Result(ParseError&& error) : ok_(false) { new (&error_) ParseError(std::move(error)); }
    Result(const ParseError& error) : ok_(false) { new (&error_) ParseError(error); }  // NOLINT: implicit by design

    Result(const Result& other) : ok_(other.ok_) {
        if (ok_) {
            new (&value_) T(other.value_);
        } else {
            new (&error_) ParseError(other.error_);
        }
    }
    Result(Result&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : ok_(other.ok_) {
        if (ok_) {
            new (&value_) T(std::move(other.value_));
        } else {
            new (&error_) ParseError(std::move(other.error_));
        }
    }
    Result& operator=(const Result& other) {
        if (this == &other) return *this;
        if (other.ok_) {
            assign(other.value_);
        } else {
            assign(other.error_);
        }
        return *this;
    }
    Result& operator=(Result&& other) noexcept(
        std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_move_assignable_v<T>) {
        if (this == &other) return *this;
        if (other.ok_) {
            assign(std::move(other.value_));
        } else {
            assign(std::move(other.error_));
        }
        return *this;
    }
    // An error in place of what it holds, without a move of the value.
    Result& operator=(ParseError&& error) {
        assign(std::move(error));
        return *this;
    }
    ~Result() { destroy(); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok(); }

    T& value() & { return held_value(); }
    const T& value() const& { return const_cast<Result&>(*this).held_value(); }
    T&& value() && { return std::move(held_value()); }
    ParseError& error() & { return held_error(); }
    const ParseError& error() const& { return const_cast<Result&>(*this).held_error(); }
    ParseError&& error() && { return std::move(held_error()); }

   private:
    T& held_value() {
        if (!ok_) throw_bad_result_access();
        return value_;
    }
    ParseError& held_error() {
        if (ok_) throw_bad_result_access();
        return error_;
    }
    void destroy() {
        if (ok_) {
            value_.~T();
        } else {
            error_.~ParseError();
        }
    }
    // Each leaves the result as it was when making the new content throws.
    template <class Value>
    void assign(Value&& value) {
        if (ok_) {
            value_ = std::forward<Value>(value);
            return;
        }
        T made(std::forward<Value>(value));
        error_.~ParseError();
        if constexpr (std::is_nothrow_move_constructible_v<T>) {
            new (&value_) T(std::move(made));
        } else {
            try {
                new (&value_) T(std::move(made));
            } catch (...) {
                new (&error_) ParseError();
                throw;
            }
        }
        ok_ = true;
    }
    void assign(const ParseError& error) {
        if (!ok_) {
            error_ = error;
            return;
        }
        ParseError made(error);
        assign(std::move(made));
    }
    void assign(ParseError&& error) {
        if (!ok_) {
            error_ = std::move(error);
            return;
        }
        value_.~T();
        new (&error_) ParseError(std::move(error));
        ok_ = false;
    }

    union {
        T value_;
        ParseError error_;
    };
    bool ok_;
};

}  // namespace argot
