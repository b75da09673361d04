#pragma once
// Building and editing the B-tree of the rope. Every leaf is at the same depth; every
// branch but the root holds min_children to max_children children; no leaf is empty or
// longer than max_leaf_bytes; no CR LF pair is split across two leaves.

#include "text/node.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tovrin::text {

using BranchPtr = std::shared_ptr<Branch>;

// Groups nodes of height - 1 (leaves for height 1) into as few branches of `height` as
// possible, each holding at least min_children when there is more than one.
std::vector<Child> group_into_branches(std::vector<Child> nodes, std::uint32_t height);

// A root over the nodes, which are of height - 1; an empty branch when there are none.
BranchPtr build_root(std::vector<Child> nodes, std::uint32_t height);

// Both return the change of the root's metrics. Positions are distances from the start of
// the text.
// pos <= chars of root; any length of text.
Metrics insert_text(BranchPtr& root, CharDelta pos, std::string_view text);
// What a removal did: the change of the root's metrics, and whether it moved the first or
// last byte of a leaf, the only way a CR and an LF can come to meet across two leaves.
struct Removal {
    Metrics change;
    bool leaf_edge_moved = false;
};
// start < end <= chars of root.
Removal remove_range(BranchPtr& root, CharDelta start, CharDelta end);

} // namespace tovrin::text
