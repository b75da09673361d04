#include "platform/win32/environment_variable.h"

#include <windows.h>

namespace tovrin::platform::win32 {

std::optional<std::wstring> wide_env(const std::wstring& name) {
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length =
            GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
                return std::nullopt;
            }
            return std::wstring();
        }
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        // Too small: length is the size needed, terminator included. The variable may grow
        // again before the next call, hence the loop.
        value.resize(length);
    }
}

} // namespace tovrin::platform::win32
