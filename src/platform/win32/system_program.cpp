// System programs by full path, the raw-command-line start, the elevated start and the
// shell's association notice.

#include "platform/system_program.h"

#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

#include <array>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

namespace tovrin::platform {
namespace {

using FolderGetter = UINT(WINAPI*)(LPWSTR, UINT);

std::filesystem::path folder_from(FolderGetter get) {
    std::array<wchar_t, MAX_PATH + 1> buffer{};
    const UINT length = get(buffer.data(), static_cast<UINT>(buffer.size()));
    // On success the length leaves out the terminating null. If the buffer is too small, the call
    // returns the size it needs instead, so a length that reaches the buffer size means no path
    // was written.
    if (length == 0 || length >= buffer.size()) {
        return {};
    }
    return std::filesystem::path(std::wstring(buffer.data(), length));
}

bool is_file(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

// The system directory comes first, then the Windows directory, which is where explorer.exe is
// found. If neither has the file, the system directory's path is returned, and the failure shows
// when the program is started.
std::filesystem::path system_program(std::wstring_view name) {
    const std::filesystem::path in_system = folder_from(GetSystemDirectoryW) / name;
    if (is_file(in_system)) {
        return in_system;
    }
    const std::filesystem::path in_windows = folder_from(GetWindowsDirectoryW) / name;
    return is_file(in_windows) ? in_windows : in_system;
}

bool start_detached_raw(const std::filesystem::path& program, std::wstring_view arguments_text) {
    // The quotes keep a program path with spaces in one piece; the arguments follow unchanged, so
    // the caller must quote them. CreateProcessW may write to this buffer, so it cannot be a
    // constant.
    std::wstring line = L"\"" + program.native() + L"\" ";
    line += arguments_text;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &started)) {
        return false;
    }
    // Closing these handles does not end the new process; it runs on by itself.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

std::expected<std::optional<unsigned long>, std::string>
run_elevated_and_wait(const std::filesystem::path& program, std::wstring_view parameters) {
    // The copy supplies the terminating null that a string_view need not have.
    const std::wstring parameter_text(parameters);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // Without this flag hProcess is not filled in, and there would be nothing to wait for.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = parameter_text.c_str();
    info.nShow = SW_HIDE;
    if (!ShellExecuteExW(&info)) {
        return std::unexpected(win32::last_os_message());
    }
    // The shell can succeed without giving a process handle; the empty optional then says that the
    // exit code is unknown.
    if (info.hProcess == nullptr) {
        return std::optional<unsigned long>();
    }
    const win32::UniqueHandle process(info.hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    // An unreadable exit code is reported as 1, so it does not pass for success.
    if (!GetExitCodeProcess(process.get(), &code)) {
        code = 1;
    }
    return std::optional<unsigned long>(code);
}

void notify_associations_changed() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace tovrin::platform
