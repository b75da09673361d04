#pragma once
// The text the find benchmarks search, written to a file so that other programs can search
// the same bytes: lines of 104 characters of lower-case words, one "Tovrin" on each line;
// every tenth line also holds "TOVRIN" and, five lines later, "tovrinish"; every hundredth a
// "café". So a case-sensitive "Tovrin" matches once per line, the case-insensitive whole word
// "tovrin" 1.1 times per line.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tovrin::find_bench {

inline constexpr std::uint64_t line_bytes = 105; // with its line feed

// The lines from `first` on, up to `count` of them.
std::string make_lines(std::uint64_t first, std::uint64_t count);

// Writes `lines` lines to `path` a block at a time, never holding the whole text.
bool write_text_file(const std::filesystem::path& path, std::uint64_t lines);

} // namespace tovrin::find_bench
