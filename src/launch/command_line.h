#pragma once
// What the command line asks this process to be: a one-shot role that opens no window, or
// the window role with its file arguments fixed up the way Notepad reads its own.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tovrin::launch {

struct LaunchOptions {
    // In command-line order, exactly as given; relative paths stay relative.
    std::vector<std::filesystem::path> files;
    bool new_window = false;
    bool updated = false;

    friend bool operator==(const LaunchOptions&, const LaunchOptions&) = default;
};

// The elevated half of the notepad.exe redirect: set it or remove it, then exit.
struct RedirectRole {
    bool set_redirect = false;
    friend bool operator==(const RedirectRole&, const RedirectRole&) = default;
};

struct UninstallRole {
    friend bool operator==(const UninstallRole&, const UninstallRole&) = default;
};

// "--help" and "--version": print to standard output and exit.
struct HelpRole {
    friend bool operator==(const HelpRole&, const HelpRole&) = default;
};

struct VersionRole {
    friend bool operator==(const VersionRole&, const VersionRole&) = default;
};

using OneShotRole = std::variant<RedirectRole, UninstallRole, HelpRole, VersionRole>;
using LaunchRole = std::variant<RedirectRole, UninstallRole, HelpRole, VersionRole, LaunchOptions>;

// The arguments (without the program path) as the text the rules compare.
std::vector<std::string> argument_texts(std::span<const std::filesystem::path> arguments);

// The redirect and the uninstall are decided by the first two argument texts; "--help" and
// "--version" count anywhere but after "-z", the first of them deciding. A file of either
// name is opened as "./--help".
std::optional<OneShotRole> one_shot_role(std::span<const std::string> texts);

// Drops the Notepad switches and the argument after "-z", sets the flags, and drops the
// path of notepad.exe that Windows passes when it starts this program in its place.
LaunchOptions scan_arguments(std::span<const std::filesystem::path> arguments);

// Puts back together one path that arrived split at its blanks.
std::vector<std::filesystem::path> rejoin_split_path(std::vector<std::filesystem::path> files);

// A missing file named without an extension stands for its ".txt" file when that exists.
std::vector<std::filesystem::path>
complete_txt_extensions(std::vector<std::filesystem::path> files);

// The arguments without the program path, through every step above.
LaunchRole parse_command_line(std::span<const std::filesystem::path> arguments);

// The copy a self-update leaves next to the executable: its name with the extension "old".
std::filesystem::path old_executable_path(const std::filesystem::path& executable);

// Deletes that copy. Every failure is ignored.
void remove_old_executable(const std::filesystem::path& executable);

} // namespace tovrin::launch
