#pragma once
// The editor's state shared by every tab of the window: width and wrap caches, the current
// document's widest row, the scrollbar drags, the selection gesture, the input method's
// composition, the caret blink, the keyboard focus and the focus request. The App holds one; only
// the editor changes it, other parts of the window ask through the functions below.

#include "editor/scrollbar_drag.h"
#include "editor/selection_gesture.h"
#include "editor/width_cache.h"
#include "editor/wrap_cache.h"
#include "editor/x_checkpoints.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace tovrin::editor {

inline constexpr std::string_view editor_widget_id = "tovrin-editor";

// The widest row of one document walked to its end so far, in points: what the horizontal
// scrollbar spans. It starts over for another document and after a font change, so a short
// text never scrolls as far as a long one seen before it.
class WidestRow {
public:
    float of(std::uint64_t doc_id) const { return doc_id == doc_id_ ? width_ : 0; }
    void widen(std::uint64_t doc_id, float row) {
        if (doc_id != doc_id_) {
            doc_id_ = doc_id;
            width_ = 0;
        }
        width_ = std::max(width_, row);
    }
    void clear() { width_ = 0; }

private:
    std::uint64_t doc_id_ = 0;
    float width_ = 0;
};

class EditorState {
public:
    // The editor takes the keyboard focus when it is next drawn.
    void request_focus() { focus_requested_ = true; }
    bool focus_requested() const { return focus_requested_; }
    // After a font change: every width and row break is measured again.
    void forget_font() {
        widths.forget_font();
        forget_layout();
    }
    // Measures with this font from now on; the rows measured with another one go.
    void use_font(const std::string& family, float pixel_size, GlyphMetrics& metrics) {
        if (widths.use_font(family, pixel_size, metrics)) {
            forget_layout();
        }
    }
    // The characters met without a glyph since the last call.
    std::vector<char32_t> take_missing_glyphs() { return widths.take_missing_glyphs(); }
    bool has_focus() const { return focused; }

    WidthCache widths;
    WrapCache wrap;
    XCheckpoints checkpoints;
    WidestRow widest_row;
    ScrollbarDrag vertical_drag;
    ScrollbarDrag horizontal_drag;
    SelectionGesture gesture;
    std::string composition;
    std::chrono::steady_clock::time_point last_caret_activity{};
    bool focused = false;
    // Set while a pointer drag that started on the text is held.
    bool text_drag = false;

    // Taken by the editor when it is drawn.
    bool take_focus_request() { return std::exchange(focus_requested_, false); }

private:
    void forget_layout() {
        wrap.clear();
        checkpoints.clear();
        widest_row.clear();
    }

    bool focus_requested_ = false;
};

} // namespace tovrin::editor
