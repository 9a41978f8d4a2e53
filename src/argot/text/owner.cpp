#include "argot/text/owner.hpp"

#if !defined(__GNUC__)
#include <atomic>
#endif

namespace argot::owner_count {

// Adding needs no order: the owner copied from holds the value until the
// copy is made. The last to drop it must see every write of the others
// before it deletes the value. A count of one is this owner's alone: no
// other can copy it meanwhile, so the last drop needs no atomic write.
#if defined(__GNUC__)
void add(SharedCount& count) noexcept {
    __atomic_fetch_add(&count.owners, 1, __ATOMIC_RELAXED);
}

void drop(SharedCount& count) noexcept {
    if (__atomic_load_n(&count.owners, __ATOMIC_ACQUIRE) == 1 ||
        __atomic_sub_fetch(&count.owners, 1, __ATOMIC_ACQ_REL) == 0) {
        count.destroy(&count);
    }
}
#else
void add(SharedCount& count) noexcept {
    std::atomic_ref<std::size_t>(count.owners).fetch_add(1, std::memory_order_relaxed);
}

void drop(SharedCount& count) noexcept {
    std::atomic_ref<std::size_t> owners(count.owners);
    if (owners.load(std::memory_order_acquire) == 1 || owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        count.destroy(&count);
    }
}
#endif

}  // namespace argot::owner_count
