// Values of several types in one aggregate, read by position while
// compiling: a record's fields, a field's relations. Not std::tuple, whose
// constructors weigh their constraints for each set of types, a cost every
// described record would add to its program's build.
//
//     constexpr argot::records::Pack<int, char> pack{{{1}, {'x'}}};
//     static_assert(argot::records::get<1>(pack) == 'x');
#pragma once

#include <cstddef>
#include <utility>

namespace argot::records {

template <std::size_t I, class T>
struct PackSlot {
    T value;
};

template <class Indices, class... T>
struct PackSlots;
template <std::size_t... I, class... T>
struct PackSlots<std::index_sequence<I...>, T...> : PackSlot<I, T>... {};

template <class... T>
struct Pack : PackSlots<std::index_sequence_for<T...>, T...> {
    static constexpr std::size_t size = sizeof...(T);
};

// The value at position I, found as the one slot of that position.
template <std::size_t I, class T>
constexpr const T& get(const PackSlot<I, T>& slot) {
    return slot.value;
}

// The pack with `value` after its own.
template <class Added, class... T>
constexpr Pack<T..., Added> appended(const Pack<T...>& pack, Added value) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return Pack<T..., Added>{{{get<I>(pack)}..., {value}}};
    }
    (std::index_sequence_for<T...>{});
}

}  // namespace argot::records
