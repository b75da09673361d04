#pragma once
// The status bar: the caret, selection and count texts on the left; the encoding and
// line-ending menus and the zoom label on the right. Drawn from what it is given; it returns
// what the user chose.

#include "encoding/encoding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tovrin::ui {

// Lengths in points.
inline constexpr float status_bar_margin_x = 12;
inline constexpr float status_bar_margin_y = 3;

struct StatusBarView {
    std::string position;
    std::optional<std::string> selection;
    std::string counts;
    Encoding encoding = Encoding::Utf8;
    Eol eol = Eol::Crlf;
    std::uint32_t zoom = 100;
    float pixels_per_point = 1;
};

struct StatusBarChoice {
    std::optional<Encoding> encoding;
    std::optional<Eol> eol;
    bool reset_zoom = false;
};

// The height of the bar in pixels, its margins included.
float status_bar_height(float pixels_per_point);

// Draws the bar into the current window.
StatusBarChoice draw_status_bar(const StatusBarView& view);

} // namespace tovrin::ui
