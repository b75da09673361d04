#pragma once
// Whether a tab's text is spell checked: by default when the setting is on and the tab is
// untitled or a .txt file, and otherwise off; the user may turn it on or off for one tab.

#include <cstdint>
#include <filesystem>
#include <unordered_map>

namespace tovrin::spell {

// The default for a tab with this file (empty for an untitled tab).
bool checked_by_default(const std::filesystem::path& file, bool setting);

class SpellToggles {
public:
    bool checked(std::uint64_t doc_id, const std::filesystem::path& file, bool setting) const;
    void toggle(std::uint64_t doc_id, const std::filesystem::path& file, bool setting);

private:
    // The tabs the user turned on or off, by document id.
    std::unordered_map<std::uint64_t, bool> chosen_;
};

} // namespace tovrin::spell
