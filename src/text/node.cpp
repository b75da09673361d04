#include "text/node.h"

namespace tovrin::text {

std::string& Leaf::writable_bytes() {
    if (block_) {
        own_.reserve(max_leaf_bytes);
        own_.assign(slice_);
        block_.reset();
        slice_ = {};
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
}

} // namespace tovrin::text
