#pragma once
// Cutting text into leaves: never inside a UTF-8 sequence and never between the CR and
// the LF of a pair, so that every leaf's line-break count is its own.

#include "text/node.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::text {

// A cut position in text near target (0 < target < text.size()): the largest allowed one
// not above target, or the smallest one above it when there is none below.
std::size_t cut_point(std::string_view text, std::size_t target);

// Leaf size that spreads total bytes evenly over as few leaves of at most build_leaf_bytes
// as possible.
std::size_t even_leaf_size(std::size_t total);

// Exclusive slices of block, covering all of it; none when it is empty.
std::vector<Child> slice_into_leaves(const Leaf::Block& block);

// Leaves owning copies of the concatenation of parts; none when it is empty.
std::vector<Child> copy_into_leaves(std::initializer_list<std::string_view> parts);

} // namespace tovrin::text
