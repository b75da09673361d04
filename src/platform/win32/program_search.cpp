#include "platform/win32/program_search.h"

#include "platform/win32/environment_variable.h"
#include "platform/win32/os_error.h"

#include <string_view>
#include <vector>
#include <windows.h>

namespace tovrin::platform::win32 {
namespace {

bool is_file(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// PATH entries may be quoted, e.g. "C:\Program Files\Tool".
std::wstring_view unquoted(std::wstring_view entry) {
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"') {
        return entry.substr(1, entry.size() - 2);
    }
    return entry;
}

std::expected<std::filesystem::path, std::string> not_found() {
    return std::unexpected(os_message(ERROR_FILE_NOT_FOUND));
}

} // namespace

std::expected<std::filesystem::path, std::string>
find_program(const std::filesystem::path& program) {
    if (program.empty()) {
        return not_found();
    }
    if (program.has_parent_path()) {
        return program;
    }
    // CreateProcessW appends ".exe" to a name without extension; trying it first also skips
    // an extension-less shell script some tools install next to their exe.
    std::vector<std::filesystem::path> names;
    if (!program.has_extension()) {
        names.push_back(std::filesystem::path(program).concat(L".exe"));
    }
    names.push_back(program);

    const std::wstring search = wide_env(L"PATH").value_or(L"");
    std::wstring_view rest = search;
    while (!rest.empty()) {
        const std::size_t separator = rest.find(L';');
        const std::filesystem::path folder(unquoted(rest.substr(0, separator)));
        rest =
            separator == std::wstring_view::npos ? std::wstring_view() : rest.substr(separator + 1);
        // An empty or relative entry would name a folder below the current one.
        if (!folder.is_absolute()) {
            continue;
        }
        for (const std::filesystem::path& name : names) {
            std::filesystem::path candidate = folder / name;
            if (is_file(candidate)) {
                return candidate;
            }
        }
    }
    return not_found();
}

} // namespace tovrin::platform::win32
