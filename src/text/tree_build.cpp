/*
 * Builds the tree bottom-up: nodes are packed in order into branches, and those branches become
 * the nodes of the next level until one is left as the root.
 */
#include "text/tree.h"

namespace tovrin::text {

std::vector<Child> group_into_branches(std::vector<Child> nodes, std::uint32_t height) {
    // Rounded up: 70 nodes make 3 groups of 24, 23 and 23. Filling branches to 32 would leave a
    // last one of 6, below min_children.
    const std::size_t groups = (nodes.size() + max_children - 1) / max_children;
    std::vector<Child> branches;
    branches.reserve(groups);
    std::size_t next = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        // Spread evenly: the first (size % groups) groups take one more.
        const std::size_t size = nodes.size() / groups + (g < nodes.size() % groups ? 1 : 0);
        auto branch = make_node<Branch>();
        branch->height = height;
        for (std::size_t k = 0; k < size; ++k) {
            branch->set_child(k, std::move(nodes[next++]));
        }
        branch->count = static_cast<std::uint32_t>(size);
        // total() adds up the first count children, so count must be set before it.
        const Metrics total = branch->total();
        branches.push_back({std::move(branch), total});
    }
    return branches;
}

BranchPtr build_root(std::vector<Child> nodes, std::uint32_t height) {
    if (nodes.empty()) {
        return make_node<Branch>();
    }
    // 2000 leaves become 63 branches, then 2, then a root of height 3.
    while (true) {
        std::vector<Child> level = group_into_branches(std::move(nodes), height);
        if (level.size() == 1) {
            return std::static_pointer_cast<Branch>(level.front().node);
        }
        nodes = std::move(level);
        ++height;
    }
}

} // namespace tovrin::text
