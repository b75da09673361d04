#pragma once
// A document laid out in the fixed-width test font (10 points a character, rows 20 high, tab
// stops every 40) in an editor area whose wrap width is exactly 10 characters.

#include "doc/tab_view.h"
#include "editor/text_layout.h"
#include "fixed_metrics.h"

#include <optional>
#include <ostream>
#include <string>

namespace tovrin::editor {

inline void PrintTo(const RowRange& row, std::ostream* out) {
    *out << "(" << row.start.value << ", " << row.end.value << ")";
}

} // namespace tovrin::editor

namespace tovrin::editor::test {

// Without line numbers: text from 10 to 120, so the wrap width is 110 - 10 = 100.
inline constexpr Rect ten_columns{0, 0, 132, 100};

struct LayoutFixture {
    FixedMetrics metrics;
    EditorState state;
    EditorStyle style;
    doc::Document document;
    doc::TabView view;
    Geometry geometry;
    std::optional<TextLayout> layout;

    explicit LayoutFixture(std::string text, bool word_wrap = true, Rect area = ten_columns)
        : document(0, std::move(text)), view(document), area_(area) {
        style.word_wrap = word_wrap;
        style.line_numbers = false;
    }

    // A fresh layout for the current style and area, as one frame makes it.
    TextLayout& frame() {
        state.use_font(style.font_family, style.font_size, metrics);
        geometry = frame_geometry(state.widths, style, area_, document.text().line_count());
        layout.emplace(document, style, geometry, state);
        return *layout;
    }

    void set_area(Rect area) { area_ = area; }

private:
    Rect area_;
};

inline std::vector<RowRange> row_list(std::initializer_list<std::pair<int, int>> rows) {
    std::vector<RowRange> list;
    for (const auto& [start, end] : rows) {
        list.push_back({text::CharDelta(start), text::CharDelta(end)});
    }
    return list;
}

} // namespace tovrin::editor::test
