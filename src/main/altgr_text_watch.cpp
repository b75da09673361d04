#include "main/altgr_text_watch.h"

#ifdef _WIN32
#include "main/altgr_text.h"

#include <SDL_syswm.h>
#include <cstring>
#include <optional>
#include <string>
#include <windows.h>
#endif

namespace tovrin::runner {

#ifdef _WIN32
// What the window procedure needs, found through a property of the window: a window procedure
// takes no context of its own.
struct WatchedKeys {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    Uint32 window_id = 0;
};

namespace {

constexpr wchar_t watch_property[] = L"TovrinAltGrTextWatch";
// ToUnicodeEx's flag that leaves the layout's dead-key state as it was (Windows 10 1607 on).
constexpr UINT keep_keyboard_state = 4;

bool held(const BYTE (&keys)[256], int key) {
    return (keys[key] & 0x80) != 0;
}

// The character message TranslateMessage posted for the press being handled. Posted messages
// are read before the queue's input, so the first character message waiting is this press's.
void read_posted_character(HWND window, CtrlPress& press) {
    MSG next;
    if (!PeekMessageW(&next, window, WM_CHAR, WM_SYSDEADCHAR,
                      PM_NOREMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE)) {
        return;
    }
    switch (next.message) {
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        press.dead = true;
        [[fallthrough]];
    case WM_CHAR:
    case WM_SYSCHAR:
        press.typed = static_cast<char16_t>(next.wParam);
        break;
    default:
        break;
    }
}

std::optional<std::string> altgr_text_of(HWND window, WPARAM virtual_key, LPARAM details) {
    BYTE keys[256];
    if (!GetKeyboardState(keys) || !held(keys, VK_CONTROL) || held(keys, VK_LMENU)) {
        return std::nullopt;
    }
    CtrlPress press;
    press.virtual_key = static_cast<unsigned>(virtual_key);
    read_posted_character(window, press);
    if (!character_lost(press)) {
        return std::nullopt;
    }
    // The same keys with right Alt instead of Ctrl: Wine refuses a character to Ctrl with Alt
    // and adds the Level3 shift the press was made with by itself.
    keys[VK_CONTROL] = keys[VK_LCONTROL] = keys[VK_RCONTROL] = 0;
    keys[VK_MENU] = keys[VK_RMENU] = 0x80;
    const HKL layout = GetKeyboardLayout(0);
    const UINT scan_code = (static_cast<UINT>(details) >> 16) & 0x1FF;
    wchar_t units[4] = {};
    if (ToUnicodeEx(static_cast<UINT>(virtual_key), scan_code, keys, units, 4, keep_keyboard_state,
                    layout) == 1) {
        press.without_ctrl = static_cast<char16_t>(units[0]);
        press.key_of_character = VkKeyScanExW(units[0], layout);
    }
    return altgr_text_hidden_by_ctrl(press);
}

// Queued behind the key event SDL has just queued for the same press, which the text then
// follows as a key's own text does.
void send_text(Uint32 window_id, const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    event.text.windowID = window_id;
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

LRESULT CALLBACK watch_keys(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto* watched = static_cast<const WatchedKeys*>(GetPropW(window, watch_property));
    if (!watched) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    const LRESULT result = CallWindowProcW(watched->previous, window, message, wparam, lparam);
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        if (const auto text = altgr_text_of(window, wparam, lparam)) {
            send_text(watched->window_id, *text);
        }
    }
    return result;
}

} // namespace

AltGrTextWatch::AltGrTextWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) {
        return;
    }
    auto watched = std::make_unique<WatchedKeys>(
        WatchedKeys{.window = info.info.win.window, .window_id = SDL_GetWindowID(window)});
    if (!SetPropW(watched->window, watch_property, watched.get())) {
        return;
    }
    watched->previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(watched->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watch_keys)));
    if (!watched->previous) {
        RemovePropW(watched->window, watch_property);
        return;
    }
    watched_ = std::move(watched);
}

AltGrTextWatch::~AltGrTextWatch() {
    if (watched_) {
        SetWindowLongPtrW(watched_->window, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(watched_->previous));
        RemovePropW(watched_->window, watch_property);
    }
}
#else
struct WatchedKeys {};

AltGrTextWatch::AltGrTextWatch(SDL_Window*) {}
AltGrTextWatch::~AltGrTextWatch() = default;
#endif

} // namespace tovrin::runner
