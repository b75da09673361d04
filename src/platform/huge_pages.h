#pragma once
// Big blocks of memory straight from the system for allocators of long-lived structures, backed
// by huge pages where the system has them: a data structure spread over a few huge pages misses
// the TLB far less often than one spread over thousands of small ones, and a fresh allocation
// seldom faults in a page of its own.

#include <cstddef>
#include <optional>

namespace tovrin::platform {

inline constexpr std::size_t huge_page_bytes = std::size_t{2} << 20;

// Zero-filled memory of a whole number of huge pages, aligned to at least 64 KiB and given back
// to the system when the block goes. Linux aligns it to a huge page and asks for transparent
// huge pages (madvise), which the system may or may not grant; Windows takes large pages where
// the user holds the privilege to lock pages in memory, and ordinary pages otherwise.
class HugePageBlock {
public:
    // The size is rounded up to whole huge pages. Nothing when the system has no memory for it.
    static std::optional<HugePageBlock> allocate(std::size_t bytes);

    HugePageBlock(HugePageBlock&& other) noexcept;
    HugePageBlock& operator=(HugePageBlock&& other) noexcept;
    HugePageBlock(const HugePageBlock&) = delete;
    HugePageBlock& operator=(const HugePageBlock&) = delete;
    ~HugePageBlock();

    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    HugePageBlock(std::byte* data, std::size_t size) : data_(data), size_(size) {}
    void release() noexcept;

    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
};

// Asks for the whole huge pages inside [data, data + size) of ordinary memory to be backed by
// huge pages as they are first touched: a big buffer filled once then takes one page fault
// per 2 MiB instead of one per 4 KiB. The ragged ends keep small pages. A hint: where the
// system has no huge pages for ordinary memory (Windows) it changes nothing.
void advise_huge_pages(void* data, std::size_t size) noexcept;

// Gives the whole pages inside [data, data + size) back to the system, which may drop their
// contents: memory that is read once and never needed again (a file's bytes as they are
// decoded) then stops counting as resident before its buffer is freed.
void discard_pages(void* data, std::size_t size) noexcept;

} // namespace tovrin::platform
