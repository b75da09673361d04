#pragma once
// How the passes over all of a rope's leaves (measuring them when a text is built, copying them
// out when it is flattened) share the leaves out between threads.

#include "platform/parallel_parts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tovrin::text {

// Below this much text a part is not worth a thread of its own.
inline constexpr std::size_t leaf_bytes_per_part = std::size_t{16} << 20;

// Part bounds over leaves [0, count), which hold `bytes` bytes together.
inline std::vector<std::size_t> leaf_parts(std::size_t count, std::size_t bytes) {
    const std::size_t parts = std::min(platform::parallel_part_count(bytes, leaf_bytes_per_part),
                                       std::max<std::size_t>(count, 1));
    return platform::part_bounds(0, count, parts);
}

} // namespace tovrin::text
