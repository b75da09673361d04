// Large pages need the privilege to lock pages in memory in the caller's token, which ordinary
// users lack; without it the block is committed in ordinary pages.

#include "platform/huge_pages.h"

#include <cstdint>
#include <windows.h>

namespace tovrin::platform {

std::optional<HugePageBlock> HugePageBlock::allocate(std::size_t bytes) {
    const std::size_t size = (bytes + huge_page_bytes - 1) / huge_page_bytes * huge_page_bytes;
    if (size == 0) {
        return std::nullopt;
    }
    const SIZE_T large_page = GetLargePageMinimum();
    void* data = nullptr;
    if (large_page != 0 && size % large_page == 0) {
        data =
            VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE);
    }
    if (data == nullptr) {
        data = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    if (data == nullptr) {
        return std::nullopt;
    }
    return HugePageBlock(static_cast<std::byte*>(data), size);
}

void HugePageBlock::release() noexcept {
    if (data_ != nullptr) {
        VirtualFree(data_, 0, MEM_RELEASE);
        data_ = nullptr;
        size_ = 0;
    }
}

// Windows gives large pages only to allocations made for them (HugePageBlock above).
void advise_huge_pages(void*, std::size_t) noexcept {}

void discard_pages(void* data, std::size_t size) noexcept {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const auto page = static_cast<std::uintptr_t>(system.dwPageSize);
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + size) & ~(page - 1);
    if (last > first) {
        DiscardVirtualMemory(reinterpret_cast<void*>(first), last - first);
    }
}

} // namespace tovrin::platform
