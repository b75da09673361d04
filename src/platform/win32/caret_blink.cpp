#include "platform/caret_blink.h"

#include <windows.h>

namespace tovrin::platform {
namespace {

// Declared by Windows SDKs since Windows 10; some MinGW headers lack it.
constexpr UINT get_caret_timeout = 0x2022;
// What Windows uses when the setting cannot be read.
constexpr std::chrono::milliseconds default_caret_timeout{5000};

} // namespace

CaretBlink caret_blink() {
    CaretBlink blink;
    const UINT toggle = GetCaretBlinkTime();
    if (toggle != 0 && toggle != INFINITE) {
        blink.toggle = std::chrono::milliseconds(toggle);
    }
    DWORD timeout = 0;
    if (!SystemParametersInfoW(get_caret_timeout, 0, &timeout, 0)) {
        blink.stop_after = default_caret_timeout;
    } else if (timeout != 0 && timeout != INFINITE) {
        blink.stop_after = std::chrono::milliseconds(timeout);
    }
    return blink;
}

} // namespace tovrin::platform
