#pragma once
// Memory for the rope's nodes and the bytes of leaves that own their text, carved out of huge
// pages (see platform/huge_pages.h). An edit at a random place of a big text reads a branch, a
// leaf and the leaf's bytes, each usually a cache miss; in small pages each is a TLB miss as
// well, which on a virtual machine costs as much again. Nodes travel between threads with the
// ropes that share them, so one pool serves the whole process.

#include "platform/huge_pages.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace tovrin::text {

class NodePool {
public:
    // Requests are rounded up to a multiple of the granule, which every slot is aligned to.
    static constexpr std::size_t granule = 32;
    // Bigger requests go to operator new.
    static constexpr std::size_t max_pooled_bytes = 8192;
    static constexpr std::size_t block_bytes = std::size_t{32} << 20;

    // The process's pool, built on first use and never destroyed, so that ropes in static
    // storage can still hand their nodes back while the program exits.
    static NodePool& shared();

    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    // Gives all of the pool's memory back; nothing allocated from it may be used after this.
    ~NodePool();

    // Throws std::bad_alloc when the system has no memory left, as operator new does.
    void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    void deallocate(void* slot, std::size_t bytes) noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    std::mutex mutex_;
    // Freed slots of each size, the last freed first.
    std::array<FreeSlot*, max_pooled_bytes / granule> free_{};
    std::vector<platform::HugePageBlock> blocks_;
    // The part of the newest block that no slot has used yet.
    std::byte* unused_ = nullptr;
    std::byte* unused_end_ = nullptr;
};

// A standard allocator over the shared pool.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= NodePool::granule);
        return static_cast<T*>(NodePool::shared().allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        NodePool::shared().deallocate(p, n * sizeof(T));
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

// The bytes of a leaf that owns its text.
using LeafBytes = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

} // namespace tovrin::text
