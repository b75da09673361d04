#include "text/copy_chunks.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace tovrin::text {
namespace {

// Below this a single thread is faster than starting others.
constexpr std::size_t bytes_per_thread = std::size_t{32} << 20;
constexpr unsigned max_threads = 8;

void copy_serial(std::span<const std::string_view> chunks, char* out) {
    for (std::string_view chunk : chunks) {
        std::memcpy(out, chunk.data(), chunk.size());
        out += chunk.size();
    }
}

} // namespace

void copy_chunks(std::span<const std::string_view> chunks, char* out) {
    std::size_t total = 0;
    for (std::string_view chunk : chunks) {
        total += chunk.size();
    }
    const unsigned threads =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), max_threads,
                               total / bytes_per_thread + 1, chunks.size()});
    if (threads <= 1) {
        copy_serial(chunks, out);
        return;
    }
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    std::size_t first = 0;
    char* part_out = out;
    for (unsigned t = 0; t < threads; ++t) {
        const std::size_t last = chunks.size() * (t + 1) / threads;
        const auto part = chunks.subspan(first, last - first);
        workers.emplace_back([part, part_out] { copy_serial(part, part_out); });
        for (std::string_view chunk : part) {
            part_out += chunk.size();
        }
        first = last;
    }
}

} // namespace tovrin::text
