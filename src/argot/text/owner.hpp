// Owners of one value on the heap, for the few the engine keeps: Owned, its
// only owner (as std::unique_ptr), and Shared, one of several owners that
// count themselves (as std::shared_ptr, the count in the value's one
// allocation). They are the engine's own so that its headers need not
// include <memory>, which costs every program that includes them more to
// compile than all the engine uses of it.
//
//     argot::Owned<const argot::Settings> settings = argot::Owned<const argot::Settings>::make<MySettings>(...);
//     argot::Shared<const Page> page = argot::Shared<const Page>::make(...);  // copies share it
//
// Each is null when made empty or moved from, and reads like a pointer.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace argot {

template <class T>
class Owned {
   public:
    constexpr Owned() = default;
    // Takes `value`, made by new.
    explicit Owned(T* value) noexcept : value_(value) {}
    // From an owner of a derived type, implicit as a pointer's.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Owned(Owned<U>&& other) noexcept : value_(other.release()) {  // NOLINT
        static_assert(std::is_same_v<std::remove_cv_t<U>, std::remove_cv_t<T>> || std::has_virtual_destructor_v<T>,
                      "argot::Owned: a value owned through its base is deleted through it: give the base a virtual "
                      "destructor");
    }
    Owned(Owned&& other) noexcept : value_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { delete value_; }

    // A U made of `args`, owned as a T.
    template <class U = T, class... Args>
    static Owned make(Args&&... args) {
        return Owned(Owned<U>(new U(std::forward<Args>(args)...)));
    }

    T* get() const { return value_; }
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    friend bool operator==(const Owned& owned, std::nullptr_t) { return owned.value_ == nullptr; }

    // The value, no longer owned.
    T* release() noexcept { return std::exchange(value_, nullptr); }
    void reset(T* value = nullptr) noexcept {
        T* old = std::exchange(value_, value);
        delete old;
    }

   private:
    T* value_ = nullptr;
};

// What a Shared's allocation begins with: the count of its owners, and how
// the last deletes it, so that a handle is dropped where its value's type
// is not known (a member of a type declared only).
struct SharedCount {
    std::size_t owners = 1;
    void (*destroy)(SharedCount*) noexcept;
};

// Atomic, and out of line: copies of one value may be made and dropped on
// several threads at once.
namespace owner_count {
void add(SharedCount& count) noexcept;
// The value deleted when this owner was the last.
void drop(SharedCount& count) noexcept;
}  // namespace owner_count

template <class T>
class Shared {
   public:
    constexpr Shared() = default;
    Shared(const Shared& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) owner_count::add(*block_);
    }
    Shared(Shared&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    // By swapping, so that assigning a handle to itself keeps its value.
    Shared& operator=(const Shared& other) noexcept {
        Shared copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    Shared& operator=(Shared&& other) noexcept {
        Shared taken(std::move(other));
        std::swap(block_, taken.block_);
        return *this;
    }
    ~Shared() {
        if (block_ != nullptr) owner_count::drop(*block_);
    }

    // A T made of `args`, with its first owner.
    template <class... Args>
    static Shared make(Args&&... args) {
        Shared made;
        made.block_ = new Block(std::forward<Args>(args)...);
        return made;
    }

    T* get() const { return block_ != nullptr ? &static_cast<Block*>(block_)->value : nullptr; }
    T& operator*() const { return static_cast<Block*>(block_)->value; }
    T* operator->() const { return &static_cast<Block*>(block_)->value; }
    explicit operator bool() const { return block_ != nullptr; }
    // Whether both own the same value (or both none).
    friend bool operator==(const Shared& a, const Shared& b) { return a.block_ == b.block_; }
    friend bool operator==(const Shared& shared, std::nullptr_t) { return shared.block_ == nullptr; }

   private:
    struct Block : SharedCount {
        template <class... Args>
        explicit Block(Args&&... args) : SharedCount{1, &destroy_block}, value(std::forward<Args>(args)...) {}
        T value;
    };
    static void destroy_block(SharedCount* block) noexcept { delete static_cast<Block*>(block); }

    SharedCount* block_ = nullptr;
};

}  // namespace argot
