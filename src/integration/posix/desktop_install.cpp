// Installing into the user's freedesktop folders and removing that install again.

#include "integration/posix/desktop_install.h"

#include "integration/app_icon.h"
#include "integration/install_layout.h"
#include "integration/png_image.h"
#include "integration/product.h"
#include "platform/error_text.h"
#include "platform/platform.h"

#include <array>
#include <system_error>

namespace tovrin::integration {
namespace fs = std::filesystem;
namespace {

// The types of the text extensions the program registers on Windows, as this system's MIME
// database names them; the others (.ini, .cfg, .env, ...) are text/plain there.
constexpr std::string_view mime_types =
    "text/plain;text/x-log;text/markdown;text/csv;application/json;application/xml;"
    "application/x-yaml;application/toml;text/x-nfo;text/x-ms-regedit;application/x-subrip;"
    "application/sql;";

// Exec takes the program in double quotes, where ", `, $ and \ are escaped; the value as a
// whole then escapes each backslash once more, and % is doubled so that it is no field code.
std::string exec_quoted(std::string_view path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
        } else if (c == '\\') {
            quoted += "\\\\\\";
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::expected<void, std::string> write_file(const fs::path& target, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) {
        return std::unexpected(platform::error_text(error));
    }
    fs::path temporary = target;
    temporary += ".tmp";
    return platform::write_owned_file(target, bytes, temporary);
}

// Copied beside the target and renamed over it: a running installed copy keeps its own file.
std::expected<void, std::string> copy_executable(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::path temporary = to;
    temporary += ".new";
    if (!error) {
        fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    }
    if (!error) {
        fs::permissions(temporary,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        error);
    }
    if (!error) {
        fs::rename(temporary, to, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return std::unexpected("Copying failed: " + platform::error_text(error));
    }
    return {};
}

// Desktops read the folder's cache, where the tool exists; without it they scan the folder.
void refresh_desktop_database(const fs::path& applications) {
    const std::array<std::string, 1> folder{platform::path_to_text(applications)};
    (void)platform::run_hidden("update-desktop-database", folder);
}

} // namespace

std::expected<DesktopLocation, std::string> desktop_location() {
    const auto home = platform::env("HOME");
    if (!home || home->empty()) {
        return std::unexpected(std::string("HOME is not set."));
    }
    const fs::path home_folder = platform::path_from_text(*home);
    fs::path data = home_folder / ".local" / "share";
    if (const auto xdg = platform::env("XDG_DATA_HOME");
        xdg && platform::path_from_text(*xdg).is_absolute()) {
        data = platform::path_from_text(*xdg);
    }
    const fs::path applications = data / "applications";
    return DesktopLocation{
        .exe = home_folder / ".local" / "bin" / "tovrinnotepad",
        .applications = applications,
        .desktop_entry = applications / desktop_entry_name,
        .icon = data / "icons" / "hicolor" / "256x256" / "apps" / "tovrin-notepad.png",
    };
}

std::expected<std::string, std::string> desktop_entry_text(const fs::path& exe) {
    const std::string path = platform::path_to_text(exe);
    if (path.find_first_of("\r\n") != std::string::npos) {
        return std::unexpected("A desktop entry cannot start " + path);
    }
    return "[Desktop Entry]\nType=Application\nName=" + std::string(product_name) +
           "\nComment=" + std::string(product_description) + "\nExec=" + exec_quoted(path) +
           " %F\nIcon=tovrin-notepad\nTerminal=false\nCategories=Utility;TextEditor;\nMimeType=" +
           std::string(mime_types) + "\nStartupWMClass=tovrin-notepad\n";
}

std::array<fs::path, 3> installed_files(const DesktopLocation& location) {
    return {location.exe, location.icon, location.desktop_entry};
}

JobResult install(const DesktopLocation& location, const fs::path& running_exe) {
    const auto entry = desktop_entry_text(location.exe);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    if (!same_file(running_exe, location.exe)) {
        if (auto copied = copy_executable(running_exe, location.exe); !copied) {
            return std::unexpected(copied.error());
        }
    }
    const std::string icon = encode_png(draw_app_icon(), app_icon_size, app_icon_size);
    if (auto written = write_file(location.icon, icon); !written) {
        return std::unexpected(written.error());
    }
    if (auto written = write_file(location.desktop_entry, *entry); !written) {
        return std::unexpected(written.error());
    }
    refresh_desktop_database(location.applications);
    return "Installed. Tovrin Notepad is in your applications menu now.";
}

JobResult uninstall(const DesktopLocation& location) {
    std::string failure;
    // The menu entry goes first, so that the menu never offers a program that is gone.
    const auto files = installed_files(location);
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        std::error_code error;
        fs::remove(*file, error);
        if (error && failure.empty()) {
            failure = "Couldn't remove " + platform::path_to_text(*file) + ": " +
                      platform::error_text(error);
        }
    }
    refresh_desktop_database(location.applications);
    if (!failure.empty()) {
        return std::unexpected(failure);
    }
    return "Uninstalled. Tovrin Notepad is no longer in your applications menu.";
}

} // namespace tovrin::integration
