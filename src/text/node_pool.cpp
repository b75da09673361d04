#include "text/node_pool.h"

#include <algorithm>
#include <new>
#include <optional>

// GCC names AddressSanitizer with a macro, clang 16 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TOVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVRIN_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TOVRIN_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace tovrin::text {
namespace {

std::size_t rounded(std::size_t bytes) {
    return (bytes + NodePool::granule - 1) / NodePool::granule * NodePool::granule;
}

// Under AddressSanitizer, memory of the pool that is not handed out is poisoned, so that a
// node used after it was freed is reported as it would be on the heap. Leaves hold the only
// references to the shared block of their text, so the leak check has to look inside the pool.
#if defined(TOVRIN_ADDRESS_SANITIZER)
void poison(void* memory, std::size_t bytes) {
    ASAN_POISON_MEMORY_REGION(memory, bytes);
}
void unpoison(void* memory, std::size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
}
void add_to_leak_check(const platform::HugePageBlock& block) {
    __lsan_register_root_region(block.data(), block.size());
}
void remove_from_leak_check(const platform::HugePageBlock& block) {
    __lsan_unregister_root_region(block.data(), block.size());
}
#else
void poison(void*, std::size_t) {}
void unpoison(void*, std::size_t) {}
void add_to_leak_check(const platform::HugePageBlock&) {}
void remove_from_leak_check(const platform::HugePageBlock&) {}
#endif

} // namespace

NodePool& NodePool::shared() {
    // A union member's destructor only runs when the union's own destructor calls it.
    union Storage {
        NodePool pool;
        Storage() : pool() {}
        ~Storage() {}
    };
    static Storage storage;
    return storage.pool;
}

NodePool::~NodePool() {
    // The system may map the same addresses again, for memory nobody poisoned.
    for (const platform::HugePageBlock& block : blocks_) {
        remove_from_leak_check(block);
        unpoison(block.data(), block.size());
    }
}

void* NodePool::allocate(std::size_t bytes) {
    if (bytes > max_pooled_bytes) {
        return ::operator new(bytes);
    }
    const std::size_t size = rounded(std::max<std::size_t>(bytes, 1));
    const std::scoped_lock lock(mutex_);
    FreeSlot*& free = free_[size / granule - 1];
    if (free != nullptr) {
        FreeSlot* slot = free;
        unpoison(slot, size);
        free = slot->next;
        return slot;
    }
    if (static_cast<std::size_t>(unused_end_ - unused_) < size) {
        std::optional<platform::HugePageBlock> block =
            platform::HugePageBlock::allocate(block_bytes);
        if (!block) {
            throw std::bad_alloc();
        }
        unused_ = block->data();
        unused_end_ = unused_ + block->size();
        add_to_leak_check(*block);
        poison(block->data(), block->size());
        blocks_.push_back(std::move(*block));
    }
    void* slot = unused_;
    unused_ += size;
    unpoison(slot, size);
    return slot;
}

void NodePool::deallocate(void* slot, std::size_t bytes) noexcept {
    if (bytes > max_pooled_bytes) {
        ::operator delete(slot);
        return;
    }
    const std::size_t size = rounded(std::max<std::size_t>(bytes, 1));
    const std::scoped_lock lock(mutex_);
    FreeSlot*& free = free_[size / granule - 1];
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = free;
    free = freed;
    poison(slot, size);
}

} // namespace tovrin::text
