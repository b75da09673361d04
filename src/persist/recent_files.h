#pragma once
// The recent-files list: most recent first, at most max_recent_files entries, a path at most
// once. Paths are equal when their components are, one by one, letter case included.

#include <filesystem>
#include <vector>

namespace tovrin::persist {

// Moves path to the front, or puts it there, and drops the entries beyond the limit.
void add_recent(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path);

} // namespace tovrin::persist
