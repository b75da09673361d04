/*
 * Checks a pool of raw memory slots by filling each slot with a mark byte and looking later
 * whether the mark survived. A slot that overlapped another, or was handed out twice, would show
 * foreign bytes. The slot's size travels with its pointer, since the pool is told the size again
 * when memory comes back. The same fill and check serve one thread mixing sizes and four threads
 * sharing a pool.
 */
#include "text/node_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace tovrin::text {
namespace {

struct Slot {
    unsigned char* data;
    std::size_t bytes;
    unsigned char mark;
};

Slot take(NodePool& pool, std::size_t bytes, unsigned char mark) {
    auto* data = static_cast<unsigned char*>(pool.allocate(bytes));
    std::memset(data, mark, bytes);
    return {data, bytes, mark};
}

bool intact(const Slot& slot) {
    return std::all_of(slot.data, slot.data + slot.bytes,
                       [&](unsigned char b) { return b == slot.mark; });
}

// Sizes on both sides of the granule steps, the biggest pooled size and one past it.
constexpr std::size_t sizes[] = {1,    8,    31,   32,   33,   88,   1560,
                                 4097, 4128, 4129, 8191, 8192, 8193, 20000};

// Marks are the slot's index modulo 256, so slots taken one after another differ and an overrun
// into a neighbour shows.
TEST(NodePool, SlotsOfEverySizeAreAlignedApartAndKeepTheirBytes) {
    NodePool pool;
    std::vector<Slot> slots;
    for (int round = 0; round < 300; ++round) {
        for (const std::size_t bytes : sizes) {
            slots.push_back(take(pool, bytes, static_cast<unsigned char>(slots.size())));
        }
        // Free every third slot and take its place with a slot of another size.
        for (std::size_t k = slots.size() - std::size(sizes); k < slots.size(); k += 3) {
            // In each round of 14 the slots 0, 3, 6, 9 and 12 are replaced. Slot 12, for example,
            // gives back 8193 bytes and takes 32, since (12 + 5) % 14 is 3.
            pool.deallocate(slots[k].data, slots[k].bytes);
            slots[k] = take(pool, sizes[(k + 5) % std::size(sizes)], slots[k].mark);
        }
    }
    for (const Slot& slot : slots) {
        if (slot.bytes <= NodePool::max_pooled_bytes) {
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot.data) % NodePool::granule, 0u);
        }
        ASSERT_TRUE(intact(slot)) << slot.bytes << " bytes at mark " << int(slot.mark);
    }
    for (const Slot& slot : slots) {
        pool.deallocate(slot.data, slot.bytes);
    }
}

TEST(NodePool, AFreedSlotServesTheNextRequestOfItsSize) {
    NodePool pool;
    void* first = pool.allocate(100);
    void* second = pool.allocate(100);
    pool.deallocate(first, 100);
    // 97 to 128 bytes share a size; 129 is the next one.
    void* other_size = pool.allocate(129);
    EXPECT_NE(other_size, first);
    EXPECT_EQ(pool.allocate(97), first);
    pool.deallocate(second, 100);
    pool.deallocate(other_size, 129);
    // The slot now belongs to the 97-byte request, so it goes back with that size and not the 100
    // it was first taken with.
    pool.deallocate(first, 97);
}

TEST(NodePool, ThreadsTakeAndGiveBackSlotsAtOnce) {
    NodePool pool;
    std::vector<std::jthread> threads;
    // Chars rather than bools: vector<bool> packs its elements into shared words, and threads
    // writing neighbouring ones would race.
    std::vector<char> ok(4, 0);
    for (std::size_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::vector<Slot> mine;
            bool intact_all = true;
            for (int k = 0; k < 20000; ++k) {
                mine.push_back(take(pool, sizes[k % 8], static_cast<unsigned char>(t)));
                // Every second step frees the middle slot, so the list grows by one per two steps
                // and 10000 slots remain for the final loop.
                if (k % 2 == 1) {
                    const Slot gone = mine[mine.size() / 2];
                    intact_all = intact_all && intact(gone);
                    pool.deallocate(gone.data, gone.bytes);
                    mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(mine.size() / 2));
                }
            }
            for (const Slot& slot : mine) {
                intact_all = intact_all && intact(slot);
                pool.deallocate(slot.data, slot.bytes);
            }
            ok[t] = intact_all ? 1 : 0;
        });
    }
    // Destroying the jthreads joins them, which must happen before ok is read.
    threads.clear();
    EXPECT_EQ(ok, std::vector<char>(4, 1));
}

} // namespace
} // namespace tovrin::text
