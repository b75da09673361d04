#pragma once
// What the entry point asks of the native window.

#include <cstdint>
#include <span>
#include <string>

namespace tovrin::runner {

struct WindowOptions {
    std::string title;
    std::string app_id;
    int width = 0; // inner sizes in points
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    int icon_size = 0;
    std::span<const std::uint8_t> icon_rgba;
};

} // namespace tovrin::runner
