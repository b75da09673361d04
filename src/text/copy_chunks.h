#pragma once
// Copying the chunks of a text into one buffer. For big texts the first touch of the fresh
// buffer's pages costs more than the copy itself, so the work is spread over threads.

#include <span>
#include <string_view>

namespace tovrin::text {

// out holds at least the sum of the chunk sizes.
void copy_chunks(std::span<const std::string_view> chunks, char* out);

} // namespace tovrin::text
