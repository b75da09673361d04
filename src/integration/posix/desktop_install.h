#pragma once
// The per-user install on a freedesktop system: the executable in ~/.local/bin, a desktop
// entry and its icon in the user's data folder; the pieces behind integration.h, open to the
// tests.

#include "integration/integration.h"

#include <array>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::integration {

struct DesktopLocation {
    std::filesystem::path exe;
    std::filesystem::path applications;
    std::filesystem::path desktop_entry;
    std::filesystem::path icon;
};

inline constexpr std::string_view desktop_entry_name = "tovrin-notepad.desktop";

// Below HOME and XDG_DATA_HOME (~/.local/share when that is unset or relative).
std::expected<DesktopLocation, std::string> desktop_location();

// The entry that starts `exe` with the files it is given; an error when the path cannot be
// written into one (a line break in it).
std::expected<std::string, std::string> desktop_entry_text(const std::filesystem::path& exe);

// Every file `install` writes, in the order it writes them; `uninstall` removes these and
// nothing else.
std::array<std::filesystem::path, 3> installed_files(const DesktopLocation& location);

JobResult install(const DesktopLocation& location, const std::filesystem::path& running_exe);
// Removes what `install` wrote; what is already gone is no error. The error names the first
// file that could not be removed; the others are still tried.
JobResult uninstall(const DesktopLocation& location);

} // namespace tovrin::integration
