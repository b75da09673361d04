#pragma once
// Work on a big input in parts, each on a thread of its own. On a fresh buffer the first touch
// of each page costs more than the work itself, and page faults taken on several threads
// overlap. Reading a file, measuring and copying the rope's leaves, normalising line endings,
// decoding UTF-16 and encoding a text for a save all split their input here.

#include "platform/thread_start.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace tovrin::platform {

inline constexpr std::size_t max_parallel_parts = 8;

// How many parts `size` units of work justify when a part below `min_part_size` units is not
// worth a thread of its own: size / min_part_size, at least 1, at most the machine's hardware
// threads and max_parallel_parts.
std::size_t parallel_part_count(std::size_t size, std::size_t min_part_size);

// Where a part may start: the first allowed position at or after the one given.
using CutAtOrAfter = std::function<std::size_t(std::size_t)>;

// The bounds of `parts` contiguous parts of [begin, end): parts + 1 positions, the first one
// begin and the last one end; part k is [bounds[k], bounds[k + 1]). Each bound in between
// starts at an even split and moves to cut_at_or_after of it, but never before the bound
// before it nor past end: a part may come out empty, never reversed.
std::vector<std::size_t> part_bounds(std::size_t begin, std::size_t end, std::size_t parts,
                                     const CutAtOrAfter& cut_at_or_after);
// Even parts, cut anywhere.
std::vector<std::size_t> part_bounds(std::size_t begin, std::size_t end, std::size_t parts);

// What a part does: part k of the bounds is [first, last).
using PartWork = std::function<void(std::size_t part, std::size_t first, std::size_t last)>;

// Runs `work` on every part of `bounds` (as part_bounds gives them) and returns when all parts are
// done, also when a part run on the calling thread throws. The first part runs on the calling
// thread and every other part on a thread of its own started by `start`; a part whose thread cannot
// be started runs on the calling thread as well.
void run_parts(std::span<const std::size_t> bounds, const PartWork& work,
               const StartThread& start = start_thread);

} // namespace tovrin::platform
