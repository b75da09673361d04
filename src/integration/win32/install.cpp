// Installing for the current user on Windows and removing that install again.

#include "integration/install_layout.h"
#include "integration/win32/windows_install.h"
#include "platform/error_text.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "platform/system_program.h"

#include <optional>
#include <system_error>

namespace tovrin::integration {
namespace fs = std::filesystem;
using platform::registry::Root;

namespace {

// The type held in the data picks the registry type. Data that is no string must hold a
// std::uint32_t, because std::get throws on anything else.
std::expected<void, std::string> write_value(platform::registry::Key& key,
                                             const RegistryValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.data)) {
        return key.set_string(value.name, *text);
    }
    return key.set_dword(value.name, std::get<std::uint32_t>(value.data));
}

// Each key is created once, before the run of values that belong to it.
std::expected<void, std::string> write_layout(const std::vector<RegistryValue>& layout) {
    std::optional<platform::registry::Key> key;
    // Points into the layout instead of copying, which holds as long as the vector is not changed
    // during the loop. Rows with keys A, A, B create two keys; A, B, A would open A twice, so
    // values of one key belong next to each other.
    const std::string* key_path = nullptr;
    for (const RegistryValue& value : layout) {
        if (key_path == nullptr || *key_path != value.key) {
            auto opened = platform::registry::create_key(Root::CurrentUser, value.key);
            if (!opened) {
                return std::unexpected(opened.error());
            }
            key = std::move(*opened);
            key_path = &value.key;
        }
        // The first failure ends the writing, and the values written before it stay in the
        // registry.
        if (auto written = write_value(*key, value); !written) {
            return std::unexpected("Registry: " + written.error());
        }
    }
    return {};
}

std::expected<void, std::string> copy_running_exe(const InstallLocation& location,
                                                  const fs::path& running_exe) {
    std::error_code ignored;
    // Frees the name that the rename below needs. Failures here and in the rename are ignored
    // because the copy that follows reports an error if the target is still in the way.
    fs::remove(location.old_copy, ignored);
    // A running installed copy cannot be overwritten but can be moved aside; the next
    // install deletes it.
    if (fs::exists(location.exe, ignored)) {
        fs::rename(location.exe, location.old_copy, ignored);
    }
    std::error_code error;
    // Overwriting matters when the old program could not be moved aside but is not in use either.
    fs::copy_file(running_exe, location.exe, fs::copy_options::overwrite_existing, error);
    if (error) {
        return std::unexpected("Copying failed: " + platform::error_text(error));
    }
    return {};
}

// The shift divides by 1024 and rounds down, so 2,560,000 bytes give 2500 and 1,535 give 1. A size
// that cannot be read becomes 0 rather than stopping the install.
std::uint32_t size_kib(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    return error ? 0 : static_cast<std::uint32_t>(bytes >> 10);
}

void remove_registration() {
    for (const RegistryRemoval& removal : uninstall_registry_removals()) {
        // A removal without a value name takes the whole key with its subkeys. One with a value
        // name deletes just that value, so what other programs keep in the same key survives.
        if (!removal.value) {
            (void)platform::registry::delete_tree(Root::CurrentUser, removal.key);
        } else if (auto key = platform::registry::open_key(
                       Root::CurrentUser, removal.key,
                       platform::registry::Access::QueryAndSetValues)) {
            (void)key->delete_value(*removal.value);
        }
    }
}

// Windows does not delete a program file while it runs, so a detached cmd.exe, which outlives this
// process, does the deleting. Without arguments from folder_removal_arguments the folder stays.
void remove_folder_after_exit(const fs::path& folder) {
    const auto arguments =
        folder_removal_arguments(platform::path_to_text(platform::system_program(L"ping.exe")),
                                 platform::path_to_text(folder));
    if (arguments) {
        (void)platform::start_detached_raw(platform::system_program(L"cmd.exe"),
                                           platform::path_from_text(*arguments).native());
    }
}

// PowerShell can end with exit code 0 and no shortcut written (a stub, a policy that blocks
// the COM object): only the file on disk counts. An earlier shortcut is removed first so that
// it cannot pass for the new one.
std::expected<void, std::string> make_shortcut(const fs::path& shortcut, const std::string& exe,
                                               const std::string& folder) {
    std::error_code ignored;
    fs::remove(shortcut, ignored);
    const std::string path = platform::path_to_text(shortcut);
    if (const auto made = run_powershell(shortcut_script(path, exe, folder)); !made) {
        return std::unexpected(missing_shortcut_text(path, made.error()));
    }
    if (!fs::is_regular_file(shortcut, ignored)) {
        return std::unexpected(missing_shortcut_text(path, "PowerShell ended without writing it"));
    }
    return {};
}

} // namespace

std::string missing_shortcut_text(std::string_view shortcut, std::string_view reason) {
    std::string text = "The program was copied and registered, but its Start-menu shortcut " +
                       std::string(shortcut) + " wasn't made: " + std::string(reason);
    return text.ends_with('.') ? text : text + ".";
}

InstallLocation install_location() {
    // Without LOCALAPPDATA the folder becomes C:\Programs\Tovrin Notepad.
    const fs::path programs =
        platform::path_from_text(platform::env("LOCALAPPDATA").value_or("C:\\"));
    const fs::path folder = programs / L"Programs" / L"Tovrin Notepad";
    const fs::path start_menu = L"Microsoft\\Windows\\Start Menu\\Programs\\Tovrin Notepad.lnk";
    const auto appdata = platform::env("APPDATA");
    return {.folder = folder,
            .exe = folder / platform::path_from_text(installed_exe_name),
            .old_copy = folder / platform::path_from_text(old_copy_name),
            .shortcut = appdata ? platform::path_from_text(*appdata) / start_menu : start_menu};
}

JobResult install(const InstallLocation& location, const fs::path& running_exe) {
    std::error_code error;
    fs::create_directories(location.folder, error);
    if (error) {
        return std::unexpected(platform::error_text(error));
    }
    if (!same_file(running_exe, location.exe)) {
        if (auto copied = copy_running_exe(location, running_exe); !copied) {
            return std::unexpected(copied.error());
        }
    }
    const std::string exe = platform::path_to_text(location.exe);
    const std::string folder = platform::path_to_text(location.folder);
    if (auto written = write_layout(install_registry_layout(exe, folder, size_kib(location.exe)));
        !written) {
        return std::unexpected(written.error());
    }
    platform::notify_associations_changed();
    if (auto made = make_shortcut(location.shortcut, exe, folder); !made) {
        return std::unexpected(made.error());
    }
    return "Installed. Tovrin Notepad is in your Start menu now.";
}

std::expected<void, std::string> uninstall(const InstallLocation& location) {
    // The redirect goes first because it is the step that needs elevation and can be refused.
    // Returning then leaves the install whole, instead of a redirect to a program that is gone. A
    // redirect that belongs to another program is left alone.
    if (const auto redirect = read_redirect(); redirect && redirect_is_ours(*redirect)) {
        const auto executable = platform::executable_path();
        if (!executable) {
            return std::unexpected(std::string("Admin permission was not given."));
        }
        if (auto removed = elevate_redirect(false, *executable); !removed) {
            return removed;
        }
    }
    remove_registration();
    platform::notify_associations_changed();
    std::error_code ignored;
    fs::remove(location.shortcut, ignored);
    // The folder is removed last, as this process may be running from it.
    if (fs::exists(location.folder, ignored)) {
        remove_folder_after_exit(location.folder);
    }
    return {};
}

} // namespace tovrin::integration
