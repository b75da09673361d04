/*
 * Joins chunks in one buffer, working out each chunk's place first so that parts can be copied
 * independently of each other.
 */
#include "text/copy_chunks.h"

#include "platform/parallel_parts.h"
#include "text/leaf_parts.h"

#include <cstring>
#include <vector>

namespace tovrin::text {

void copy_chunks(std::span<const std::string_view> chunks, char* out) {
    std::vector<std::size_t> offsets;
    offsets.reserve(chunks.size());
    std::size_t total = 0;
    for (std::string_view chunk : chunks) {
        // Chunks of 3, 5 and 2 bytes get offsets 0, 3 and 8, with a total of 10.
        offsets.push_back(total);
        total += chunk.size();
    }
    platform::run_parts(leaf_parts(chunks.size(), total),
                        [&](std::size_t, std::size_t first, std::size_t last) {
                            for (std::size_t k = first; k < last; ++k) {
                                std::memcpy(out + offsets[k], chunks[k].data(), chunks[k].size());
                            }
                        });
}

} // namespace tovrin::text
