/*
 * Edits the bytes of a leaf and keeps a branch's parallel arrays in step, with prefetches for a
 * descent. While block_ is set, a leaf is a slice; own_bytes() turns it into a string of its own.
 * Changing a leaf leaves its parent's metrics alone, so they have to be stored again through
 * set_metrics or set_child before total() is right.
 */
#include "text/node.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tovrin::text {

// The copy's own flag keeps its default of false, so the next replace on either slice goes through
// own_bytes().
Leaf::Leaf(const Leaf& other)
    : block_(other.block_), offset_(other.offset_), length_(other.length_), own_(other.own_) {
    other.exclusive_.store(false, std::memory_order_relaxed);
}

void Leaf::replace(std::size_t from, std::size_t to, std::string_view inserted) {
    if (block_ && inserted.empty() && exclusive_.load(std::memory_order_relaxed)) {
        // Whichever side of the gap is shorter moves to close it.
        char* data = block_->data() + offset_;
        // With length_ 100 and [10, 30) removed, 10 < 70, so the first 10 bytes move up by 20 and
        // offset_ grows by 20.
        if (from < length_ - to) {
            std::memmove(data + (to - from), data, from);
            offset_ += to - from;
        } else {
            std::memmove(data + from, data + to, length_ - to);
        }
        length_ -= to - from;
        return;
    }
    own_bytes().replace(from, to - from, inserted);
}

LeafBytes& Leaf::own_bytes() {
    if (block_) {
        own_.reserve(max_leaf_bytes);
        // The copy comes before the reset: bytes() reads through block_, and the reset may free
        // the block.
        own_.assign(bytes());
        block_.reset();
        offset_ = 0;
        length_ = 0;
    }
    return own_;
}

void Branch::set_metrics(std::size_t i, const Metrics& m) {
    bytes[i] = m.bytes;
    chars[i] = m.chars;
    breaks[i] = m.breaks;
}

Metrics Branch::total() const {
    Metrics sum;
    for (std::size_t i = 0; i < count; ++i) {
        sum += metrics(i);
    }
    return sum;
}

void Branch::set_child(std::size_t i, Child c) {
    children[i] = std::move(c.node);
    set_metrics(i, c.metrics);
    data_hints[i] = c.data_hint;
}

namespace {

constexpr std::uint64_t cache_line = 64;

// A hint may point into memory that has been freed meanwhile: the address is worked out as a
// number and only ever handed to the prefetch, which never faults.
void prefetch(const char* base, std::uint64_t offset) {
#if defined(__GNUC__)
    __builtin_prefetch(
        reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(base) + offset));
#else
    (void)base;
    (void)offset;
#endif
}

} // namespace

void Branch::prefetch_branch(std::size_t i) const {
    const char* child = reinterpret_cast<const char*>(&branch(i));
    for (std::uint64_t at = 0; at < sizeof(Branch); at += cache_line) {
        prefetch(child, at);
    }
}

void Branch::prefetch_leaf_side(std::size_t i, std::uint64_t near) const {
    if (data_hints[i] == nullptr) {
        return;
    }
    const auto size = static_cast<std::uint64_t>(bytes[i].value);
    near = std::min(near, size);
    // For size 3000, near 1000 gives [0, 1001) and near 2000 gives [2000, 3000); near equal to
    // size gives an empty range.
    const std::uint64_t from = near < size - near ? 0 : near;
    const std::uint64_t to = near < size - near ? near + 1 : size;
    for (std::uint64_t at = from; at < to; at += cache_line) {
        prefetch(data_hints[i], at);
    }
}

void Branch::prefetch_leaf(std::size_t i, std::uint64_t near) const {
    if (data_hints[i] != nullptr) {
        prefetch(data_hints[i], std::min(near, static_cast<std::uint64_t>(bytes[i].value)));
    }
}

} // namespace tovrin::text
