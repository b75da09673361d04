#pragma once
// Read-only descents of the rope. Positions are distances from the start of the tree.

#include "text/node.h"

#include <functional>
#include <string_view>

namespace tovrin::text {

// One leaf found by a descent, with what lies before it.
struct LeafPosition {
    const Branch* parent = nullptr;
    std::size_t index = 0;
    Metrics before;

    std::string_view bytes() const { return parent->leaf(index).bytes(); }
    bool ascii() const { return parent->bytes[index].value == parent->chars[index].value; }
    std::size_t byte_offset(CharDelta local) const;
};

// Which leaf a character position at a leaf boundary belongs to.
enum class Boundary { EndOfLeft, StartOfRight };

// The leaf holding character pos of a non-empty tree (pos <= chars of root).
LeafPosition find_char(const Branch& root, CharDelta pos, Boundary side);

// The leaf holding the n-th break of the tree (1 <= n <= breaks of root).
LeafPosition find_break(const Branch& root, LineDelta n);

// Calls visit with the bytes of every leaf overlapping characters [start, end), cut to that
// range.
void visit_range(const Branch& root, CharDelta start, CharDelta end,
                 const std::function<void(std::string_view)>& visit);

} // namespace tovrin::text
