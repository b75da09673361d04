#include "text/node.h"

#include <cstring>

namespace tovrin::text {

Leaf::Leaf(const Leaf& other)
    : block_(other.block_), offset_(other.offset_), length_(other.length_), own_(other.own_) {
    other.exclusive_.store(false, std::memory_order_relaxed);
}

std::shared_ptr<Leaf> Leaf::sub_slice(std::size_t from, std::size_t to) const {
    auto part = std::make_shared<Leaf>(block_, offset_ + from, to - from);
    part->exclusive_.store(exclusive_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    return part;
}

void Leaf::replace(std::size_t from, std::size_t to, std::string_view inserted) {
    if (block_ && inserted.empty() && exclusive_.load(std::memory_order_relaxed)) {
        // Whichever side of the gap is shorter moves to close it.
        char* data = block_->data() + offset_;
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

std::string& Leaf::own_bytes() {
    if (block_) {
        own_.reserve(max_leaf_bytes);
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
}

} // namespace tovrin::text
