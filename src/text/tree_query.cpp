/*
 * Walks the rope from the root, passing over whole children by the metrics stored in each branch
 * rather than by reading their text. Each skipped child is subtracted from the position, which
 * becomes relative to the next child, and the single-leaf searches add it to `before`. A range
 * visit recurses into the children it overlaps, in text order.
 */
#include "text/tree_query.h"

#include "text/utf8.h"

#include <algorithm>

namespace tovrin::text {

// With as many bytes as characters the leaf is ASCII and needs no scan.
std::size_t LeafPosition::byte_offset(CharDelta local) const {
    return ascii() ? static_cast<std::size_t>(local.value)
                   : utf8::byte_offset(bytes(), CharIndex() + local).value;
}

LeafPosition find_char(const Branch& root, CharDelta pos, Boundary side) {
    LeafPosition found;
    const Branch* b = &root;
    while (true) {
        std::size_t i = 0;
        // With children of 5 and 7 characters, position 5 stays in the first for EndOfLeft and
        // becomes 0 in the second for StartOfRight. The last child is never skipped, so the end of
        // the text still lands in a leaf.
        while (i + 1 < b->count &&
               (side == Boundary::EndOfLeft ? pos > b->chars[i] : pos >= b->chars[i])) {
            pos -= b->chars[i];
            found.before += b->metrics(i);
            ++i;
        }
        if (b->height == 1) {
            b->prefetch_leaf(i, pos.value);
            found.parent = b;
            found.index = i;
            return found;
        }
        b->prefetch_branch(i);
        b = &b->branch(i);
    }
}

LeafPosition find_break(const Branch& root, LineDelta n) {
    LeafPosition found;
    const Branch* b = &root;
    while (true) {
        std::size_t i = 0;
        // Breaks count from 1: with 3 and 2 breaks in two children, n = 3 stays in the first and n
        // = 4 becomes 1 in the second.
        while (i + 1 < b->count && n > b->breaks[i]) {
            n -= b->breaks[i];
            found.before += b->metrics(i);
            ++i;
        }
        if (b->height == 1) {
            found.parent = b;
            found.index = i;
            return found;
        }
        b->prefetch_branch(i);
        b = &b->branch(i);
    }
}

void visit_range(const Branch& b, CharDelta start, CharDelta end,
                 const std::function<void(std::string_view)>& visit) {
    CharDelta child_start;
    for (std::size_t i = 0; i < b.count && child_start < end; ++i) {
        const CharDelta child_end = child_start + b.chars[i];
        if (child_end > start) {
            const CharDelta from = std::max(start, child_start) - child_start;
            const CharDelta to = std::min(end, child_end) - child_start;
            if (b.height > 1) {
                visit_range(b.branch(i), from, to, visit);
            } else {
                const LeafPosition leaf{&b, i, {}};
                // A cut at either edge of the leaf is known without scanning its text.
                const std::size_t byte_from = from == CharDelta(0) ? 0 : leaf.byte_offset(from);
                const std::size_t byte_to = to == b.chars[i]
                                                ? static_cast<std::size_t>(b.bytes[i].value)
                                                : leaf.byte_offset(to);
                visit(leaf.bytes().substr(byte_from, byte_to - byte_from));
            }
        }
        child_start = child_end;
    }
}

} // namespace tovrin::text
