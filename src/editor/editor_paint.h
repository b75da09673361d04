#pragma once
// Painting the editor's text area into the paint list: background and gutter, then row by row
// the current-line highlight, search matches, selection, whitespace marks, text, the wavy
// lines under misspelled words and line numbers, then the input method's composition and the caret.

#include "doc/document.h"
#include "editor/editor_state.h"
#include "editor/paint_list.h"
#include "editor/selection_gesture.h"
#include "editor/spelling_marks.h"
#include "editor/text_layout.h"
#include "editor/visible_rows.h"

#include <optional>
#include <span>

namespace tovrin::editor {

struct PaintRequest {
    const doc::Document& document;
    const EditorStyle& style;
    std::span<const VisualRow> rows;
    std::span<const text::CharRange> matches;
    std::optional<text::CharRange> current_match;
    // How far the view is scrolled sideways.
    text::Points scroll_x{};
    // None or empty: nothing is underlined.
    const SpellingMarks* misspelled = nullptr;
};

// Where the caret is drawn: its x and the top of its row.
struct CaretSpot {
    float x = 0;
    float top = 0;
};

// Paints the background, the gutter and the visible rows; widens state.widest_row by the rows
// walked to their end. Returns where the caret is when it is on a visible row.
std::optional<CaretSpot> paint_rows(PaintList& paint, EditorState& state, TextLayout& layout,
                                    const PaintRequest& request);

// Where the carets of a column selection's extra ranges are, on the visible rows.
std::vector<CaretSpot> extra_carets(TextLayout& layout, const doc::Document& document,
                                    std::span<const VisualRow> rows, text::Points scroll_x);

// The composition text at the caret, on a background-coloured box with a line along its
// bottom; returns the caret moved past it.
CaretSpot paint_composition(PaintList& paint, const EditorState& state, TextLayout& layout,
                            const EditorStyle& style, CaretSpot caret);

void paint_caret(PaintList& paint, const Geometry& g, const EditorColours& colours,
                 CaretSpot caret);

} // namespace tovrin::editor
