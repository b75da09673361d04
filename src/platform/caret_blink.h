#pragma once
// How the system blinks a text caret, so the editor's caret blinks as the system's own text
// fields do: Windows' caret blink time and caret timeout; elsewhere the desktop's GTK cursor
// settings (settings.ini), with GTK's defaults when none is set.

#include <chrono>
#include <optional>
#include <span>
#include <string>

namespace tovrin::platform {

struct CaretBlink {
    // The caret turns on or off every `toggle`; nothing when the system's caret does not blink.
    std::optional<std::chrono::milliseconds> toggle;
    // Blinking stops, the caret shown, once this long passed since the caret last moved;
    // nothing when it never stops.
    std::optional<std::chrono::milliseconds> stop_after;
    friend bool operator==(const CaretBlink&, const CaretBlink&) = default;
};

// The user's setting, read without starting a process or waiting on one.
CaretBlink caret_blink();

#ifndef _WIN32
// GTK's defaults (a 1200 ms cycle, stopping after 10 s), with the cursor keys of the
// [Settings] group of each settings.ini text applied in order (later ones win).
CaretBlink caret_blink_from_gtk_settings(std::span<const std::string> settings_files);
#endif

} // namespace tovrin::platform
