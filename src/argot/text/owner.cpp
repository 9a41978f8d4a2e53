#include "argot/text/owner.hpp"

namespace argot::owner_count {

// The builtins of g++ and clang (MinGW's too), which need no <atomic> and
// work on a plain count. Adding needs no order: the owner copied from holds
// the value until the copy is made. The last to drop it must see every
// write of the others before it deletes the value. A count of one is this
// owner's alone, which no other can copy meanwhile: its drop needs no
// atomic write.
void add(SharedCount& count) noexcept {
    __atomic_fetch_add(&count.owners, 1, __ATOMIC_RELAXED);
}

void drop(SharedCount& count) noexcept {
    if (__atomic_load_n(&count.owners, __ATOMIC_ACQUIRE) == 1 ||
        __atomic_sub_fetch(&count.owners, 1, __ATOMIC_ACQ_REL) == 0) {
        count.destroy(&count);
    }
}

}  // namespace argot::owner_count
