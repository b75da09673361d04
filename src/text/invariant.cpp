/*
 * Verifies a whole rope by one recursive walk that goes left to right and stops at the first
 * broken rule. Each leaf is measured anew, each branch compares the result with the metrics it
 * stores for that child and adds it up, and the root's sum must equal the buffer's total.
 */
#include "text/node.h"
#include "text/text_buffer.h"
#include "text/utf8.h"

namespace tovrin::text {
namespace {

using namespace text;

// Walks the tree in text order, checking every node against the rules of the rope.
class InvariantCheck {
public:
    bool branch(const Branch& b, bool is_root, Metrics& total) {
        if (b.height == 0 || b.count > max_children) {
            return false;
        }
        if (!is_root && b.count < min_children) {
            return false;
        }
        // A root of height 1 may hold one leaf or none; a taller one needs at least two children.
        if (is_root && b.height > 1 && b.count < 2) {
            return false;
        }
        for (std::size_t i = 0; i < b.count; ++i) {
            if (!b.children[i]) {
                return false;
            }
            Metrics child;
            if (b.height == 1 ? !leaf(b.leaf(i), child) : !nested(b, i, child)) {
                return false;
            }
            if (child != b.metrics(i)) {
                return false;
            }
            total += child;
        }
        for (std::size_t i = b.count; i < max_children; ++i) {
            if (b.children[i]) {
                return false;
            }
        }
        return true;
    }

private:
    // Carried from one leaf to the next across branches, so leaves must be visited in text order.
    bool previous_ends_in_cr_ = false;

    bool nested(const Branch& parent, std::size_t i, Metrics& total) {
        const Branch& child = parent.branch(i);
        return child.height + 1 == parent.height && branch(child, false, total);
    }

    bool leaf(const Leaf& l, Metrics& total) {
        const std::string_view bytes = l.bytes();
        if (bytes.empty() || bytes.size() > max_leaf_bytes || utf8::is_continuation(bytes[0])) {
            return false;
        }
        // A CR LF pair split over two leaves would count as two breaks, since each leaf is
        // measured alone.
        if (previous_ends_in_cr_ && bytes.front() == '\n') {
            return false;
        }
        previous_ends_in_cr_ = bytes.back() == '\r';
        total = measure(bytes);
        return true;
    }
};

} // namespace

bool TextBuffer::check_invariant() const {
    if (!root_) {
        return false;
    }
    Metrics total;
    InvariantCheck check;
    return check.branch(*root_, true, total) && total == total_;
}

} // namespace tovrin::text
