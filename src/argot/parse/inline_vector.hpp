// A vector of plain values that keeps its first N in itself: a parse fills
// a few per command, and a heap allocation for each would cost more than the
// parse itself. Past N it moves to the heap, so no count of words can
// overflow it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// For the few small pieces of the parse that each word passes through: a
// call to them costs more than their body, and GCC leaves some out of line
// in a large caller.
#if defined(__GNUC__)
#define ARGOT_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define ARGOT_ALWAYS_INLINE
#endif

namespace argot {

template <class T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "moved by copying its bytes");

   public:
    InlineVector() = default;
    InlineVector(InlineVector&& other) noexcept { take(other); }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            delete[] heap_;
            take(other);
        }
        return *this;
    }
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() { delete[] heap_; }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    ARGOT_ALWAYS_INLINE void push_back(const T& value) {
        if (size_ == capacity_) grow();
        data_[size_++] = value;
    }
    void clear() { size_ = 0; }
    void shrink_to(std::size_t size) { size_ = size < size_ ? size : size_; }
    // Keeps the values `keep` answers true for, in their order.
    template <class Keep>
    void keep_if(Keep keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (keep(data_[i])) data_[kept++] = data_[i];
        }
        size_ = kept;
    }

   private:
    // Rare, and out of line so that the common path stays small.
    [[gnu::noinline]] void grow() {
        const std::size_t capacity = capacity_ * 2;
        T* bigger = new T[capacity];
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = data_[i];
        delete[] heap_;
        heap_ = bigger;
        data_ = bigger;
        capacity_ = capacity;
    }

    // Into a vector that owns no heap, or has let it go.
    void take(InlineVector& other) {
        heap_ = std::exchange(other.heap_, nullptr);
        size_ = other.size_;
        capacity_ = other.capacity_;
        if (heap_ != nullptr) {
            data_ = heap_;
        } else {
            data_ = inline_;
            for (std::size_t i = 0; i < size_; ++i) inline_[i] = other.inline_[i];
        }
        other.data_ = other.inline_;
        other.size_ = 0;
        other.capacity_ = N;
    }

    T inline_[N];
    T* data_ = inline_;
    T* heap_ = nullptr;  // owned: data_ once past N
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
};

}  // namespace argot
