/*
 * Splits a range into contiguous parts and works on them in parallel. A caller picks a part count,
 * turns it into bounds, and passes these to run_parts, which blocks until the parts are done. The
 * threads share the bounds and the work by reference.
 */
#include "platform/parallel_parts.h"

#include <algorithm>
#include <system_error>

namespace tovrin::platform {

std::size_t parallel_part_count(std::size_t size, std::size_t min_part_size) {
    // hardware_concurrency may return 0; at least 1 keeps the clamp's limits in order.
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(size / min_part_size, 1, std::min(threads, max_parallel_parts));
}

std::vector<std::size_t> part_bounds(std::size_t begin, std::size_t end, std::size_t parts,
                                     const CutAtOrAfter& cut_at_or_after) {
    std::vector<std::size_t> bounds{begin};
    bounds.reserve(parts + 1);
    const std::size_t size = end - begin;
    // For size 10 and 4 parts, k = 3 gives 2 * 3 + 2 * 3 / 4 = 7.
    for (std::size_t k = 1; k < parts; ++k) {
        // size * k / parts, without the product.
        const std::size_t even = begin + size / parts * k + size % parts * k / parts;
        bounds.push_back(std::clamp(cut_at_or_after(even), bounds.back(), end));
    }
    bounds.push_back(end);
    return bounds;
}

std::vector<std::size_t> part_bounds(std::size_t begin, std::size_t end, std::size_t parts) {
    return part_bounds(begin, end, parts, [](std::size_t even) { return even; });
}

void run_parts(std::span<const std::size_t> bounds, const PartWork& work,
               const StartThread& start) {
    // Needs at least two bounds, since part 0 is run unconditionally.
    const std::size_t parts = bounds.size() - 1;
    const auto run = [&](std::size_t k) { work(k, bounds[k], bounds[k + 1]); };
    std::vector<std::thread> workers;
    workers.reserve(parts);
    // Declared after run and workers, so it joins before either is destroyed.
    struct JoinAll {
        std::vector<std::thread>& threads;
        ~JoinAll() {
            for (std::thread& thread : threads) {
                thread.join();
            }
        }
    } join_all{workers};
    std::vector<std::size_t> here{0};
    for (std::size_t k = 1; k < parts; ++k) {
        try {
            workers.push_back(start([&run, k] { run(k); }));
        } catch (const std::system_error&) {
            here.push_back(k);
        }
    }
    // Runs last, so that this work delays no thread's start.
    for (const std::size_t k : here) {
        run(k);
    }
}

} // namespace tovrin::platform
