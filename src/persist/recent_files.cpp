#include "persist/recent_files.h"

#include "persist/settings.h"

#include <algorithm>

namespace tovrin::persist {

void add_recent(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path) {
    // path == compares component by component, which is the list's equality.
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > max_recent_files) {
        recent.resize(max_recent_files);
    }
}

} // namespace tovrin::persist
