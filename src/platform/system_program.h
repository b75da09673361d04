#pragma once
// Programs of Windows itself, named by their full path in the system folders so that no
// copy planted in the current folder or along PATH is started in their place. Windows only.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::platform {

// The file in the system folder (System32) when it is there, else in the Windows folder
// (explorer.exe lives there), else the System32 path, whose start then fails as missing.
std::filesystem::path system_program(std::wstring_view name);

// Starts the program hidden without waiting, with `arguments_text` after the quoted program
// path exactly as given: for programs such as cmd.exe that read their command line raw.
// Returns whether it started.
bool start_detached_raw(const std::filesystem::path& program, std::wstring_view arguments_text);

// Starts the program through the shell with the "runas" verb (the elevation prompt) and
// waits for it. The error is the system's message when it did not start; the exit code
// (1 when it cannot be read), or nothing when the shell handed back no process.
std::expected<std::optional<unsigned long>, std::string>
run_elevated_and_wait(const std::filesystem::path& program, std::wstring_view parameters);

// Tells the shell that file associations changed.
void notify_associations_changed();

} // namespace tovrin::platform
