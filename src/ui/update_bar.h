#pragma once
// The bar at the top of the window that offers a newer version: what it is, the notes, and
// the buttons or, while the download runs, a spinner; under them the last update message.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrin::ui {

struct UpdateBarView {
    std::string_view version;
    std::string_view notes;
    bool downloading = false;
    std::optional<std::string_view> message;
    float pixels_per_point = 1;
};

enum class UpdateChoice : std::uint8_t { None, NotNow, UpdateAndRestart };

// Draws the bar as the top panel "update".
UpdateChoice draw_update_bar(const UpdateBarView& view);

} // namespace tovrin::ui
