// A callable borrowed for the one call it is handed to and never kept: a
// lambda or any callable of the signature. Lighter to include than
// std::function, it allocates nothing, and each program instantiates only
// the one call through it.
//
//     void each_word(argot::Borrowed<void(std::string_view)> take);
//     each_word([&](std::string_view word) { words.push_back(word); });
#pragma once

#include <type_traits>
#include <utility>

namespace argot {

template <class Signature>
class Borrowed;

template <class R, class... Args>
class Borrowed<R(Args...)> {
   public:
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, Borrowed> && std::is_invocable_r_v<R, Callable&, Args...>)
        Borrowed(Callable&& callable)  // NOLINT: implicit by design
        : target_(const_cast<void*>(static_cast<const void*>(&callable))),
          run_(&run_through<std::remove_reference_t<Callable>>) {}

    R operator()(Args... args) const { return run_(target_, std::forward<Args>(args)...); }

   private:
    template <class Callable>
    static R run_through(void* target, Args... args) {
        return (*static_cast<Callable*>(target))(std::forward<Args>(args)...);
    }

    void* target_;
    R (*run_)(void*, Args...);
};

}  // namespace argot
