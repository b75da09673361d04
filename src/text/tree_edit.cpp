#include "text/leaf_split.h"
#include "text/line_breaks.h"
#include "text/tree.h"
#include "text/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace tovrin::text {
namespace {

// Breaks of `middle` as it sits in a leaf, plus the LF right after it when there is one:
// that LF's count depends on whether `middle` ends in CR.
std::uint64_t breaks_in_context(std::string_view middle, bool after_cr, bool next_is_lf) {
    const bool ends_in_cr = middle.empty() ? after_cr : middle.back() == '\r';
    return count_line_breaks(middle, after_cr) + (next_is_lf && !ends_in_cr ? 1 : 0);
}

// Replaces bytes [from, to) of a leaf by `inserted` and returns the change of its metrics,
// worked out from the changed bytes alone rather than from the whole leaf. The change is
// signed, so it adds to the metrics of every node above whether it grows or shrinks them.
Metrics edit_leaf(Leaf& leaf, std::size_t from, std::size_t to, std::string_view inserted) {
    const std::string_view old = leaf.bytes();
    const std::string_view removed = old.substr(from, to - from);
    const bool after_cr = from > 0 && old[from - 1] == '\r';
    const bool next_is_lf = to < old.size() && old[to] == '\n';
    Metrics change;
    change.bytes = ByteDelta(inserted.size()) - ByteDelta(removed.size());
    change.chars = utf8::count_chars(inserted) - utf8::count_chars(removed);
    change.breaks = LineDelta(breaks_in_context(inserted, after_cr, next_is_lf)) -
                    LineDelta(breaks_in_context(removed, after_cr, next_is_lf));
    leaf.replace(from, to, inserted);
    return change;
}

// Room for a few more characters typed into a leaf split off a slice, before its string
// grows.
constexpr std::size_t typing_slack = 32;

// A slice leaf split for an insert: the larger side of the cut stays in the leaf, narrowed in
// place, and the smaller side is copied with the inserted text into a fresh leaf, so that
// only that much goes into new memory.
struct SliceSplit {
    Metrics kept;
    Child fresh;
    bool fresh_goes_first = false;
};

// Splits a slice leaf with `metrics` for `text` inserted at byte `offset`. Nothing happens
// when the cut would part a CR from the LF after it, which must stay in one leaf.
std::optional<SliceSplit> split_slice(Leaf& leaf, const Metrics& metrics, std::size_t offset,
                                      std::string_view text) {
    const std::string_view old = leaf.bytes();
    const std::string_view left = old.substr(0, offset);
    const std::string_view right = old.substr(offset);
    const bool keep_left = left.size() >= right.size();
    const bool parts_pair = keep_left ? left.ends_with('\r') && text.starts_with('\n')
                                      : text.ends_with('\r') && right.starts_with('\n');
    if (parts_pair) {
        return std::nullopt;
    }
    // The kept side's metrics follow from the leaf's and the copied side's, measured on its
    // own, where a CR LF pair of the old leaf that the cut parts counts once together and
    // twice apart.
    const std::string_view copied_old = keep_left ? right : left;
    LeafBytes copied;
    copied.reserve(copied_old.size() + text.size() + typing_slack);
    copied.assign(copied_old);
    auto fresh = make_node<Leaf>(std::move(copied));
    Metrics fresh_metrics = measure(copied_old);
    SliceSplit split;
    split.kept = metrics;
    split.kept -= fresh_metrics;
    split.kept.breaks += LineDelta(left.ends_with('\r') && right.starts_with('\n') ? 1 : 0);
    const std::size_t at = keep_left ? 0 : copied_old.size();
    fresh_metrics += edit_leaf(*fresh, at, at, text);
    const char* fresh_data = fresh->bytes().data();
    split.fresh = {std::move(fresh), fresh_metrics, fresh_data};
    split.fresh_goes_first = !keep_left;
    if (keep_left) {
        leaf.narrow(0, offset);
    } else {
        leaf.narrow(offset, old.size());
    }
    return split;
}

std::size_t leaf_byte_offset(const Branch& parent, std::size_t i, std::string_view bytes,
                             CharDelta pos) {
    const bool ascii = parent.bytes[i].value == parent.chars[i].value;
    return ascii ? static_cast<std::size_t>(pos.value)
                 : utf8::byte_offset(bytes, CharIndex() + pos).value;
}

// Puts `extra` into b at index `at`; when they do not fit, b keeps the first part and the
// rest comes back as new siblings of b, to go right after it.
std::vector<Child> insert_children(Branch& b, std::size_t at, std::span<Child> extra) {
    if (b.count + extra.size() <= max_children) {
        for (std::size_t k = b.count; k-- > at;) {
            b.set_child(k + extra.size(), b.take_child(k));
        }
        for (std::size_t k = 0; k < extra.size(); ++k) {
            b.set_child(at + k, std::move(extra[k]));
        }
        b.count += static_cast<std::uint32_t>(extra.size());
        return {};
    }
    std::vector<Child> all;
    all.reserve(b.count + extra.size());
    for (std::size_t k = 0; k < at; ++k) {
        all.push_back(b.take_child(k));
    }
    std::move(extra.begin(), extra.end(), std::back_inserter(all));
    for (std::size_t k = at; k < b.count; ++k) {
        all.push_back(b.take_child(k));
    }
    std::vector<Child> groups = group_into_branches(std::move(all), b.height);
    // The first group is new and ours alone: its children move into b.
    b = std::move(static_cast<Branch&>(*groups.front().node));
    groups.erase(groups.begin());
    return groups;
}

// The child that holds position pos, preferring the one that ends there; pos becomes
// relative to that child.
std::size_t child_ending_at_or_after(const Branch& b, CharDelta& pos) {
    std::size_t i = 0;
    while (i + 1 < b.count && pos > b.chars[i]) {
        pos -= b.chars[i];
        ++i;
    }
    return i;
}

// Inserts text into the subtree b and adds the change of its metrics to `change`.
std::vector<Child> insert_into(Branch& b, CharDelta pos, std::string_view text, Metrics& change) {
    const std::size_t i = child_ending_at_or_after(b, pos);
    if (b.height == 1) {
        b.prefetch_leaf_side(i, pos.value);
        Leaf& leaf = writable<Leaf>(b.children[i]);
        const std::string_view old = leaf.bytes();
        const std::size_t offset = leaf_byte_offset(b, i, old, pos);
        const Metrics before = b.metrics(i);
        const bool fits =
            static_cast<std::size_t>(before.bytes.value) + text.size() <= max_leaf_bytes;
        if (fits && leaf.is_slice()) {
            if (std::optional<SliceSplit> split = split_slice(leaf, before, offset, text)) {
                b.set_metrics(i, split->kept);
                b.data_hints[i] = leaf.bytes().data();
                change += split->kept + split->fresh.metrics;
                change -= before;
                return insert_children(b, split->fresh_goes_first ? i : i + 1,
                                       std::span(&split->fresh, 1));
            }
        }
        if (fits) {
            const Metrics leaf_change = edit_leaf(leaf, offset, offset, text);
            b.set_metrics(i, before + leaf_change);
            b.data_hints[i] = leaf.bytes().data();
            change += leaf_change;
            return {};
        }
        std::vector<Child> leaves =
            copy_into_leaves({old.substr(0, offset), text, old.substr(offset)});
        for (const Child& part : leaves) {
            change += part.metrics;
        }
        change -= before;
        b.set_child(i, std::move(leaves.front()));
        leaves.erase(leaves.begin());
        return insert_children(b, i + 1, leaves);
    }
    b.prefetch_branch(i);
    Branch& child = writable<Branch>(b.children[i]);
    Metrics child_change;
    std::vector<Child> extra = insert_into(child, pos, text, child_change);
    change += child_change;
    if (extra.empty()) {
        b.set_metrics(i, b.metrics(i) + child_change);
        return {};
    }
    b.set_metrics(i, child.total());
    return insert_children(b, i + 1, extra);
}

bool underfull(const Branch& b, std::size_t i) {
    if (b.height == 1) {
        return b.bytes[i] < ByteDelta(min_leaf_bytes);
    }
    return b.branch(i).count < min_children;
}

void remove_children(Branch& b, std::size_t from, std::size_t to) {
    const std::size_t gone = to - from;
    for (std::size_t k = to; k < b.count; ++k) {
        b.set_child(k - gone, b.take_child(k));
    }
    for (std::size_t k = b.count - gone; k < b.count; ++k) {
        b.set_child(k, {});
    }
    b.count -= static_cast<std::uint32_t>(gone);
}

// Joins children j and j + 1 into one node, or shares their contents out evenly between
// two when one node cannot hold them. Returns the change of b's metrics: joined leaves are
// measured afresh, and a CR at the end of one and an LF at the start of the other, two breaks
// while apart, are one break together.
Metrics merge_pair(Branch& b, std::size_t j) {
    Metrics change;
    change -= b.metrics(j);
    change -= b.metrics(j + 1);
    std::vector<Child> merged;
    if (b.height == 1) {
        merged = copy_into_leaves({b.leaf(j).bytes(), b.leaf(j + 1).bytes()});
    } else {
        const Branch& left = b.branch(j);
        const Branch& right = b.branch(j + 1);
        std::vector<Child> grandchildren;
        grandchildren.reserve(left.count + right.count);
        for (std::size_t k = 0; k < left.count; ++k) {
            grandchildren.push_back(left.child(k));
        }
        for (std::size_t k = 0; k < right.count; ++k) {
            grandchildren.push_back(right.child(k));
        }
        merged = group_into_branches(std::move(grandchildren), b.height - 1);
    }
    for (const Child& node : merged) {
        change += node.metrics;
    }
    remove_children(b, j, j + 2);
    insert_children(b, j, merged);
    return change;
}

// Merges underfull children in [first, first + count), the ones a removal shortened, and
// returns the change of b's metrics. Their neighbours are left as they are even when
// underfull: a merge copies both leaves into fresh memory, which is worth it only where the
// removal made a leaf small.
Metrics rebalance(Branch& b, std::size_t first, std::size_t count) {
    Metrics change;
    std::size_t i = first;
    while (b.count > 1 && i < std::min<std::size_t>(first + count, b.count)) {
        if (!underfull(b, i)) {
            ++i;
            continue;
        }
        const std::size_t j = i + 1 < b.count ? i : i - 1;
        const std::uint32_t before = b.count;
        change += merge_pair(b, j);
        // A shared-out pair is no longer underfull; step past it.
        i = b.count < before ? j : j + 2;
    }
    return change;
}

// Removes characters [start, end) of the subtree b and adds the change of its metrics to
// `removal`.
void remove_from(Branch& b, CharDelta start, CharDelta end, Removal& removal) {
    std::size_t first_touched = b.count;
    // Children shortened but kept: after the dropped ones are gone they are the first one or
    // two from first_touched on.
    std::size_t shortened = 0;
    std::size_t drop_from = b.count;
    std::size_t drop_to = b.count;
    CharDelta child_start;
    for (std::size_t i = 0; i < b.count && child_start < end; ++i) {
        const CharDelta child_end = child_start + b.chars[i];
        if (child_end > start) {
            first_touched = std::min(first_touched, i);
            const CharDelta from = std::max(start, child_start) - child_start;
            const CharDelta to = std::min(end, child_end) - child_start;
            Removal child;
            if (from == CharDelta(0) && to == b.chars[i]) {
                drop_from = std::min(drop_from, i);
                drop_to = i + 1;
                child.change -= b.metrics(i);
                child.leaf_edge_moved = true;
            } else {
                ++shortened;
                if (b.height == 1) {
                    b.prefetch_leaf_side(i, from.value);
                    Leaf& leaf = writable<Leaf>(b.children[i]);
                    const std::size_t byte_from = leaf_byte_offset(b, i, leaf.bytes(), from);
                    const std::size_t byte_to = leaf_byte_offset(b, i, leaf.bytes(), to);
                    child.leaf_edge_moved = byte_from == 0 || byte_to == leaf.bytes().size();
                    child.change = edit_leaf(leaf, byte_from, byte_to, {});
                    b.data_hints[i] = leaf.bytes().data();
                } else {
                    b.prefetch_branch(i);
                    remove_from(writable<Branch>(b.children[i]), from, to, child);
                }
            }
            b.set_metrics(i, b.metrics(i) + child.change);
            removal.change += child.change;
            removal.leaf_edge_moved = removal.leaf_edge_moved || child.leaf_edge_moved;
        }
        child_start = child_end;
    }
    if (drop_from < drop_to) {
        remove_children(b, drop_from, drop_to);
    }
    if (first_touched < b.count) {
        removal.change += rebalance(b, first_touched, shortened);
    }
}

} // namespace

Metrics insert_text(BranchPtr& root, CharDelta pos, std::string_view text) {
    if (root->count == 0) {
        root = build_root(copy_into_leaves({text}), 1);
        return root->total();
    }
    Branch& top = writable<Branch>(root);
    Metrics change;
    std::vector<Child> extra = insert_into(top, pos, text, change);
    if (!extra.empty()) {
        const Metrics total = top.total();
        extra.insert(extra.begin(), Child{root, total});
        root = build_root(std::move(extra), top.height + 1);
    }
    return change;
}

Removal remove_range(BranchPtr& root, CharDelta start, CharDelta end) {
    Removal removal;
    remove_from(writable<Branch>(root), start, end, removal);
    while (root->height > 1 && root->count == 1) {
        root = std::static_pointer_cast<Branch>(root->children[0]);
    }
    if (root->count == 0) {
        root = make_node<Branch>();
    }
    return removal;
}

} // namespace tovrin::text
