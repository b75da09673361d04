#pragma once
// What an install writes and an uninstall removes, as data: the registry entries in the
// order they are written, the removals in the order they are made, and the texts handed to
// PowerShell and cmd.exe. No system calls here, so every system can check them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tovrin::integration {

inline constexpr std::array<std::string_view, 24> text_extensions{
    ".txt", ".log",  ".ini",       ".cfg",  ".conf",       ".md",  ".csv", ".json",
    ".xml", ".yaml", ".yml",       ".toml", ".nfo",        ".bat", ".cmd", ".ps1",
    ".reg", ".srt",  ".gitignore", ".env",  ".properties", ".sql", ".diz", ".text"};

inline constexpr std::string_view prog_id = "TovrinNotepad.Text";
inline constexpr std::string_view installed_exe_name = "tovrinnotepad.exe";
inline constexpr std::string_view old_copy_name = "TovrinNotepad.old.exe";

// One value below HKEY_CURRENT_USER; an empty name is the key's unnamed value.
struct RegistryValue {
    std::string key;
    std::string name;
    using Data = std::variant<std::string, std::uint32_t>;
    Data data;
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// The registration of the installed executable, whose path text is `exe` and whose folder's
// is `folder`, in the order it is written.
std::vector<RegistryValue> install_registry_layout(std::string_view exe, std::string_view folder,
                                                   std::uint32_t size_kib);

// One removal below HKEY_CURRENT_USER: a value of a key that stays, or a whole key tree.
struct RegistryRemoval {
    std::string key;
    std::optional<std::string> value;
    friend bool operator==(const RegistryRemoval&, const RegistryRemoval&) = default;
};

std::vector<RegistryRemoval> uninstall_registry_removals();

// The PowerShell script that writes the Start-menu shortcut; single quotes in the paths are
// doubled, so each stays one PowerShell string.
std::string shortcut_script(std::string_view shortcut, std::string_view target,
                            std::string_view working_folder);

// The arguments for cmd.exe that wait about two seconds (the uninstalling process exits
// meanwhile) and then remove the install folder. Nothing when a text holds a character that
// cmd.exe would expand or that would end the quoted name (%, ^, ", a line break): the folder
// is then left in place rather than have cmd.exe act on some other name.
std::optional<std::string> folder_removal_arguments(std::string_view ping_program,
                                                    std::string_view folder);

// Whether the Debugger value of the notepad.exe redirect names this program.
bool redirect_is_ours(std::string_view debugger);

// Whether two paths name the same file: both in canonical form when they have one, compared
// the way the system compares names.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace tovrin::integration
