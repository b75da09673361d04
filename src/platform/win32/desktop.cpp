// DPI awareness, the theme preference and fonts.

#include "platform/platform.h"

#include <windows.h>

namespace tovrin::platform {

// Looked up at run time: Windows before 10 version 1703 has no such function, and the
// program must still start there.
void enable_per_monitor_dpi() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return;
    }
    auto set_context = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (set_context != nullptr) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    }
}

std::optional<bool> system_prefers_dark() {
    DWORD light = 0;
    DWORD size = sizeof(light);
    if (RegGetValueW(
            HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return light == 0;
}

// Windows fonts are found by file name in the font folders, not through a matcher.
std::optional<std::filesystem::path> find_font_family(std::string_view) {
    return std::nullopt;
}

} // namespace tovrin::platform
