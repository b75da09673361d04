/*
 * Checks that HugePageBlock gives zeroed, writable memory in whole huge pages, and that a move
 * hands it on and leaves the source empty. Allocating may yield nothing, so each block is asserted
 * before it is used.
 */
#include "platform/huge_pages.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace tovrin::platform {
namespace {

TEST(HugePageBlock, WholeHugePagesOfZeroedWritableMemory) {
    // The sizes lie around the rounding: one byte past a full page needs at least two pages.
    for (const std::size_t bytes : {std::size_t{1}, huge_page_bytes, huge_page_bytes + 1}) {
        std::optional<HugePageBlock> block = HugePageBlock::allocate(bytes);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->size() % huge_page_bytes, 0u);
        EXPECT_GE(block->size(), bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block->data()) % (64 * 1024), 0u);
        std::byte* data = block->data();
        EXPECT_TRUE(
            std::all_of(data, data + block->size(), [](std::byte b) { return b == std::byte{0}; }));
        // Fills the whole rounded size, not just the bytes asked for.
        std::fill(data, data + block->size(), std::byte{0x5A});
        EXPECT_EQ(data[block->size() - 1], std::byte{0x5A});
    }
    EXPECT_FALSE(HugePageBlock::allocate(0));
}

TEST(HugePageBlock, MovingHandsTheMemoryOver) {
    std::optional<HugePageBlock> block = HugePageBlock::allocate(1);
    ASSERT_TRUE(block);
    std::byte* const data = block->data();
    HugePageBlock moved = std::move(*block);
    EXPECT_EQ(moved.data(), data);
    EXPECT_EQ(block->data(), nullptr);
    EXPECT_EQ(block->size(), 0u);
    // Marks the first block, so that reading 0 after the assignment proves that moved now holds
    // the other one.
    data[0] = std::byte{1};
    std::optional<HugePageBlock> other = HugePageBlock::allocate(1);
    ASSERT_TRUE(other);
    moved = std::move(*other);
    EXPECT_EQ(moved.data()[0], std::byte{0});
}

} // namespace
} // namespace tovrin::platform
