// Anonymous mappings trimmed to huge-page alignment and advised for transparent huge pages.

#include "platform/huge_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace tovrin::platform {

std::optional<HugePageBlock> HugePageBlock::allocate(std::size_t bytes) {
    const std::size_t size = (bytes + huge_page_bytes - 1) / huge_page_bytes * huge_page_bytes;
    if (size == 0) {
        return std::nullopt;
    }
    // One huge page more than needed, so that an aligned stretch lies inside; the ragged ends
    // go back at once.
    const std::size_t mapped = size + huge_page_bytes;
    void* mapping =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return std::nullopt;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (start + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    if (aligned > start) {
        ::munmap(mapping, aligned - start);
    }
    const std::uintptr_t tail = aligned + size;
    if (tail < start + mapped) {
        ::munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
    }
    auto* data = reinterpret_cast<std::byte*>(aligned);
    // Advice only: where the system has no transparent huge pages the block keeps small ones.
    ::madvise(data, size, MADV_HUGEPAGE);
    return HugePageBlock(data, size);
}

void HugePageBlock::release() noexcept {
    if (data_ != nullptr) {
        ::munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }
}

void advise_huge_pages(void* data, std::size_t size) noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    const std::uintptr_t last = (start + size) & ~(huge_page_bytes - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

void discard_pages(void* data, std::size_t size) noexcept {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + size) & ~(page - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

} // namespace tovrin::platform
