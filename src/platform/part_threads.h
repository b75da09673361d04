#pragma once
// Work split into parts that run side by side, one thread each. A vector of std::thread joined
// on the way out stands in for std::jthread, which the fuzz build's libc++ 16 does not have.

#include <system_error>
#include <thread>
#include <vector>

namespace tovrin::platform {

// Calls work(k) for every k in [0, parts), each on a thread of its own, and returns when every
// part is done. Where the system cannot start another thread, the calling thread does that
// part itself.
template <class Work>
void run_parts_on_threads(unsigned parts, const Work& work) {
    std::vector<std::thread> workers;
    workers.reserve(parts);
    // Joins on every way out, also when a part run on this thread throws.
    struct JoinAll {
        std::vector<std::thread>& threads;
        ~JoinAll() {
            for (std::thread& thread : threads) {
                thread.join();
            }
        }
    } join_all{workers};
    for (unsigned k = 0; k < parts; ++k) {
        try {
            workers.emplace_back([&work, k] { work(k); });
        } catch (const std::system_error&) {
            work(k);
        }
    }
}

} // namespace tovrin::platform
