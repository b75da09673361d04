#pragma once
// The status bar: the caret, selection and count texts on the left; the encoding and
// line-ending menus and the zoom label on the right. While the file is still being read there
// is no document to describe, and the left side says "Opening..." with nothing beside it.
// Drawn from what it is given; it returns what the user chose.

#include "encoding/encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::ui {

// Lengths in points.
inline constexpr float status_bar_margin_x = 12;
inline constexpr float status_bar_margin_y = 3;

struct DocumentStatus {
    std::string position;
    std::optional<std::string> selection;
    std::string counts;
    encoding::Encoding encoding = encoding::Encoding::Utf8;
    encoding::Eol eol = encoding::Eol::Crlf;
};

inline constexpr std::string_view opening_text = "Opening...";

struct StatusBarView {
    // Nothing while the file is opening.
    std::optional<DocumentStatus> document;
    std::uint32_t zoom = 100;
    float pixels_per_point = 1;
};

struct StatusBarChoice {
    std::optional<encoding::Encoding> encoding;
    std::optional<encoding::Eol> eol;
    bool reset_zoom = false;
};

// The height of the bar in pixels, its margins included.
float status_bar_height(float pixels_per_point);

// Draws the bar into the current window.
StatusBarChoice draw_status_bar(const StatusBarView& view);

} // namespace tovrin::ui
