#include "text/leaf_split.h"

#include "platform/parallel_parts.h"
#include "text/leaf_parts.h"
#include "text/utf8.h"

#include <algorithm>

namespace tovrin::text {
namespace {

// How far a leaf may grow past the even size rather than leave a tiny leaf behind it.
constexpr std::size_t cut_slack = 64;

bool allowed_cut(std::string_view text, std::size_t at) {
    return !utf8::is_continuation(text[at]) && !(text[at - 1] == '\r' && text[at] == '\n');
}

Child make_leaf(LeafBytes bytes) {
    const Metrics metrics = measure(bytes);
    auto leaf = make_node<Leaf>(std::move(bytes));
    const char* data = leaf->bytes().data();
    return {std::move(leaf), metrics, data};
}

} // namespace

std::size_t cut_point(std::string_view text, std::size_t target) {
    for (std::size_t at = target; at > 0; --at) {
        if (allowed_cut(text, at)) {
            return at;
        }
    }
    for (std::size_t at = target + 1; at < text.size(); ++at) {
        if (allowed_cut(text, at)) {
            return at;
        }
    }
    return text.size();
}

std::size_t even_leaf_size(std::size_t total) {
    const std::size_t leaves =
        std::max<std::size_t>(1, (total + build_leaf_bytes - 1) / build_leaf_bytes);
    return (total + leaves - 1) / leaves;
}

std::vector<Child> slice_into_leaves(const Leaf::Block& block) {
    const std::string_view all(*block);
    const std::size_t target = even_leaf_size(all.size());
    std::vector<std::string_view> slices;
    slices.reserve(all.size() / std::max<std::size_t>(target, 1) + 1);
    for (std::size_t start = 0; start < all.size();) {
        const std::string_view rest = all.substr(start);
        const std::size_t length =
            rest.size() > target + cut_slack ? cut_point(rest, target) : rest.size();
        slices.push_back(rest.substr(0, length));
        start += length;
    }
    // Measuring reads every byte of the text: for a big text that pass runs on several
    // threads.
    std::vector<Metrics> metrics(slices.size());
    platform::run_parts(leaf_parts(slices.size(), all.size()),
                        [&](std::size_t, std::size_t first, std::size_t last) {
                            for (std::size_t k = first; k < last; ++k) {
                                metrics[k] = measure(slices[k]);
                            }
                        });
    std::vector<Child> leaves;
    leaves.reserve(slices.size());
    for (std::size_t k = 0; k < slices.size(); ++k) {
        const auto offset = static_cast<std::size_t>(slices[k].data() - block->data());
        leaves.push_back(
            {make_node<Leaf>(block, offset, slices[k].size()), metrics[k], slices[k].data()});
    }
    return leaves;
}

std::vector<Child> copy_into_leaves(std::initializer_list<std::string_view> parts) {
    std::size_t total = 0;
    for (std::string_view part : parts) {
        total += part.size();
    }
    const std::size_t target = even_leaf_size(total);
    // A cut is decided once some bytes past the target are known, so the UTF-8 and CR LF
    // rules can look ahead and a few bytes left over do not become a leaf of their own.
    const std::size_t window = target + cut_slack;
    std::vector<Child> leaves;
    LeafBytes pending;
    pending.reserve(std::min(window, total));
    for (std::string_view part : parts) {
        while (!part.empty()) {
            const std::size_t take = std::min(part.size(), window - pending.size());
            pending.append(part.substr(0, take));
            part.remove_prefix(take);
            if (pending.size() == window) {
                const std::size_t cut = cut_point(pending, target);
                leaves.push_back(make_leaf(pending.substr(0, cut)));
                pending.erase(0, cut);
            }
        }
    }
    while (pending.size() > max_leaf_bytes) {
        const std::size_t cut = cut_point(pending, target);
        leaves.push_back(make_leaf(pending.substr(0, cut)));
        pending.erase(0, cut);
    }
    if (!pending.empty()) {
        leaves.push_back(make_leaf(std::move(pending)));
    }
    return leaves;
}

} // namespace tovrin::text
