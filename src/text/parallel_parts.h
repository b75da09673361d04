#pragma once
// Splitting work on big texts over a few threads. On a fresh buffer the first touch of each
// page costs more than the work itself, and faults taken on several threads overlap.

#include "platform/part_threads.h"

#include <algorithm>
#include <cstddef>
#include <thread>

namespace tovrin::text {

// Below this much text per thread, one thread is faster than starting others.
inline constexpr std::size_t parallel_bytes_per_thread = std::size_t{32} << 20;
inline constexpr unsigned parallel_max_threads = 8;

// Calls part(first, last) for contiguous ranges covering items [0, count), on as many threads
// as `bytes` of text justify (one range on the calling thread when that is one). Returns when
// every part is done.
template <class Part>
void run_in_parts(std::size_t count, std::size_t bytes, const Part& part) {
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), parallel_max_threads,
         bytes / parallel_bytes_per_thread + 1, count}));
    if (threads <= 1) {
        part(std::size_t{0}, count);
        return;
    }
    platform::run_parts_on_threads(
        threads, [&](unsigned t) { part(count * t / threads, count * (t + 1) / threads); });
}

} // namespace tovrin::text
