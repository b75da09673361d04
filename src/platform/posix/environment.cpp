// Environment variables and the folders derived from them.

#include "platform/platform.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

constexpr const char* data_folder_name = "TovrinNotepad";

// A variable that names a folder: an empty value counts as unset, since it would turn the
// folder into one relative to whatever the current directory happens to be.
std::optional<std::filesystem::path> folder_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> home_folder() {
    if (auto home = folder_variable("HOME")) {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

// Without a home folder, a folder in the shared temporary folder, made here (owner only) so
// that no one else can make it first. One that another user made first, or that is a link,
// is not used: this user's own name is tried next and, should that be taken too, a new
// folder of a name no one can foresee.
std::filesystem::path private_temporary_folder() {
    const std::filesystem::path shared = temp_folder();
    for (std::filesystem::path candidate :
         {shared / data_folder_name,
          shared / (std::string(data_folder_name) + "-" + std::to_string(::geteuid()))}) {
        if (make_owner_only_folder(candidate)) {
            return candidate;
        }
    }
    std::string pattern = (shared / data_folder_name).native() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        return std::filesystem::path(pattern);
    }
    return shared / data_folder_name; // the writes into it say why they fail
}

} // namespace

// Values are returned as the bytes the environment holds: on a UTF-8 system that is the
// UTF-8 text, and a value that names a file keeps working as a path.
std::optional<std::string> env(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path temp_folder() {
    return folder_variable("TMPDIR").value_or(std::filesystem::path("/tmp"));
}

std::filesystem::path data_folder() {
    if (auto appdata = folder_variable("APPDATA")) {
        return *appdata / data_folder_name;
    }
    // Relative values are to be ignored by the XDG rules.
    if (auto config = folder_variable("XDG_CONFIG_HOME"); config && config->is_absolute()) {
        return *config / data_folder_name;
    }
    if (auto home = home_folder()) {
        return *home / ".config" / data_folder_name;
    }
    return private_temporary_folder();
}

std::optional<std::filesystem::path> executable_path() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) {
        return std::nullopt;
    }
    return path;
}

} // namespace tovrin::platform
