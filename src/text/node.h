#pragma once
// The nodes of the rope: leaves hold UTF-8 bytes, branches hold up to max_children
// children of one height together with each child's metrics, so that a descent reads the
// counts of a whole node from one allocation.

#include "text/measure.h"
#include "text/node_pool.h"
#include "text/units.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovrin::text {

inline constexpr std::size_t max_children = 32;
inline constexpr std::size_t min_children = max_children / 2;
inline constexpr std::size_t max_leaf_bytes = 4096;
inline constexpr std::size_t min_leaf_bytes = 1024;
// Leaves are built a little below the maximum so that the first edits of a fresh leaf do not
// split it.
inline constexpr std::size_t build_leaf_bytes = 3584;

// Common base so that a branch can hold leaves or branches in one array; the branch's
// height says which.
struct Node {};
using NodePtr = std::shared_ptr<Node>;

// The bytes of one leaf: a slice of a block shared with other leaves (the string the text
// was built from), or a string of its own. A slice that no other leaf refers to is exclusive:
// removals shrink it in place, so the bytes stay in memory that is already in use. Inserting
// into a slice copies it into a string of its own (see tree_edit.cpp, which usually splits
// the slice instead so that only the smaller part is copied).
class Leaf : public Node {
public:
    using Block = std::shared_ptr<std::string>;

    // An exclusive slice: bytes [offset, offset + length) of block belong to this leaf alone.
    Leaf(Block block, std::size_t offset, std::size_t length)
        : block_(std::move(block)), offset_(offset), length_(length), exclusive_(true) {}
    explicit Leaf(LeafBytes bytes) : own_(std::move(bytes)) {}
    // A copy refers to the same slice, so from then on neither leaf may change it in place.
    // The original is marked through a mutable flag: it may belong to a rope on another
    // thread, which reads the flag only after it finds itself the leaf's last owner.
    Leaf(const Leaf& other);
    Leaf& operator=(const Leaf&) = delete;

    std::string_view bytes() const {
        return block_ ? std::string_view(block_->data() + offset_, length_)
                      : std::string_view(own_);
    }
    bool is_slice() const { return block_ != nullptr; }
    // Keeps only bytes [from, to) of this slice.
    void narrow(std::size_t from, std::size_t to) {
        offset_ += from;
        length_ = to - from;
    }

    // Replaces bytes [from, to) by `inserted`: in place for a removal from an exclusive
    // slice, otherwise in a string of its own.
    void replace(std::size_t from, std::size_t to, std::string_view inserted);

private:
    Block block_;
    std::size_t offset_ = 0;
    std::size_t length_ = 0;
    mutable std::atomic<bool> exclusive_{false};
    LeafBytes own_;

    LeafBytes& own_bytes();
};

// A node and its metrics, as a branch stores them; for a leaf, where its bytes were last seen.
struct Child {
    NodePtr node;
    Metrics metrics;
    const char* data_hint = nullptr;
};

struct Branch : Node {
    // 1 when the children are leaves.
    std::uint32_t height = 1;
    std::uint32_t count = 0;
    std::array<CharDelta, max_children> chars{};
    std::array<LineDelta, max_children> breaks{};
    std::array<ByteDelta, max_children> bytes{};
    std::array<NodePtr, max_children> children{};
    // Where each leaf child's bytes were when last seen. A descent prefetches them while it
    // reads the leaf itself, so that the two cache misses overlap; a stale hint only costs a
    // useless prefetch, so correctness never depends on it.
    std::array<const char*, max_children> data_hints{};

    Metrics metrics(std::size_t i) const { return {bytes[i], chars[i], breaks[i]}; }
    void set_metrics(std::size_t i, const Metrics& m);
    Metrics total() const;

    const Leaf& leaf(std::size_t i) const { return static_cast<const Leaf&>(*children[i]); }
    const Branch& branch(std::size_t i) const { return static_cast<const Branch&>(*children[i]); }
    Child child(std::size_t i) const { return {children[i], metrics(i), data_hints[i]}; }
    // Moves child i out, leaving its slot empty. Unlike copying it, this leaves the child's
    // reference count, which lives in the child's own allocation, untouched.
    Child take_child(std::size_t i) { return {std::move(children[i]), metrics(i), data_hints[i]}; }
    void set_child(std::size_t i, Child c);
    // Starts loading all of branch child i. A descent reads its counts to pick a child, then
    // that child's node, size and hint, which lie in other arrays of the branch: loaded at once
    // they cost one cache miss instead of two in a row.
    void prefetch_branch(std::size_t i) const;
    // Starts loading the bytes of leaf child i around byte `near`.
    void prefetch_leaf(std::size_t i, std::uint64_t near) const;
    // Starts loading the shorter side of leaf child i from byte `near`: the part an edit
    // there moves or copies.
    void prefetch_leaf_side(std::size_t i, std::uint64_t near) const;
};

// A new node in the node pool.
template <class T, class... Args>
std::shared_ptr<T> make_node(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

// Gives write access to a node, copying it first when another rope shares it. The fence
// pairs with the release of the last other owner, whose reads then happen before our writes.
template <class T, class P>
T& writable(std::shared_ptr<P>& node) {
    if (node.use_count() != 1) {
        node = make_node<T>(static_cast<const T&>(*node));
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    return static_cast<T&>(*node);
}

} // namespace tovrin::text
