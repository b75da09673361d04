/*
 * Turns a Win32 error code into UTF-8 text from the system's message table, or into "Error" and
 * the number when it has no text.
 */
#include "platform/win32/os_error.h"

#include "platform/win32/wide_text.h"

#include <memory>
#include <string_view>
#include <windows.h>

namespace tovrin::platform::win32 {
namespace {

struct LocalFreeDeleter {
    void operator()(wchar_t* text) const { LocalFree(text); }
};

} // namespace

std::string os_message(unsigned long error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // FormatMessageW allocates this buffer itself, so LocalFree must release it; after a failure
    // it is still null and nothing is freed.
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
    if (length == 0) {
        return "Error " + std::to_string(error);
    }
    std::wstring_view text(buffer, length);
    // System messages end in a line break, which would split a sentence they are put into.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) {
        text.remove_suffix(1);
    }
    return to_utf8(text);
}

std::string last_os_message() {
    return os_message(GetLastError());
}

} // namespace tovrin::platform::win32
