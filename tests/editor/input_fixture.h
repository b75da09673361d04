/*
 * Feeds events to the editor's keyboard, wheel and pointer handlers without painting. The three
 * entry methods share run(), which replaces the frame's events, builds a new EditorInput around
 * them and returns what the handler reported. Document, view, state, clipboard and the last
 * pointer position carry over, so a test can make several calls and compare marked() after each.
 */
#pragma once
// A marked document laid out in the fixed-width test font, fed one frame of input events at a
// time through the editor's input entry points, with a clipboard of its own.

#include "editor/input_handling.h"
#include "layout_fixture.h"
#include "marked_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovrin::editor::test {

inline input::KeyPress key(input::Key k, input::Modifiers modifiers = {}) {
    return {.key = k, .modifiers = modifiers};
}
inline constexpr input::Modifiers ctrl{.ctrl = true};
inline constexpr input::Modifiers shift{.shift = true};
inline constexpr input::Modifiers alt{.alt = true};
inline constexpr input::Modifiers ctrl_shift{.ctrl = true, .shift = true};

struct InputFixture : LayoutFixture {
    std::string clipboard;
    int clipboard_reads = 0;
    input::InputFrame input_frame;
    bool pointer_over = true;

    explicit InputFixture(std::string_view marked, bool word_wrap = false, Rect area = ten_columns)
        : LayoutFixture({}, word_wrap, area) {
        // The base is built with empty text and the document replaced here, so the view has to be
        // made again from the new one.
        document = marked_document(marked);
        view = doc::TabView(document);
    }

    std::string marked() const { return marked_text(document); }

    InputOutcome keyboard(std::vector<input::InputEventData> events) {
        return run(std::move(events), [&](const EditorInput& input, InputOutcome& outcome) {
            handle_keyboard_events(state, document, view, frame(), style, input, outcome);
        });
    }
    InputOutcome keys(std::initializer_list<input::KeyPress> presses) {
        return keyboard({presses.begin(), presses.end()});
    }

    InputOutcome wheel(std::vector<input::InputEventData> events) {
        return run(std::move(events), [&](const EditorInput& input, InputOutcome& outcome) {
            handle_wheel(view, frame(), style, input, outcome);
        });
    }

    // The pointer ends the frame at `last` with the primary button as given.
    InputOutcome pointer(std::vector<input::InputEventData> events, input::Point last,
                         bool primary_down) {
        // Both values stay in the frame after the call, until the next call of pointer() sets
        // them.
        input_frame.pointer.position = last;
        input_frame.pointer.primary_down = primary_down;
        return run(std::move(events), [&](const EditorInput& input, InputOutcome& outcome) {
            // The rows are laid out from the same layout the handler gets, and before it runs, so
            // that a point is matched against the rows of this frame.
            TextLayout& layout = frame();
            const std::vector<VisualRow> rows = lay_out_visible_rows(view, layout);
            handle_pointer(state, document, view, layout, rows, style, input, outcome);
        });
    }

    // Where the middle of the left edge of `column` on screen row `row` lies.
    input::Point at(int row, float column) {
        // The result is dropped: the call is there so that the geometry is set before it is read.
        // Row 2 and column 3 then give 30 right of the text's edge and 50 below the top.
        frame();
        return {geometry.text_left + column * metrics.advance_width,
                geometry.editor.top + (static_cast<float>(row) + 0.5f) * metrics.row_height};
    }

private:
    template <class Handle>
    InputOutcome run(std::vector<input::InputEventData> events, Handle handle) {
        input_frame.events.clear();
        for (input::InputEventData& event : events) {
            input_frame.events.push_back({std::move(event)});
        }
        EditorInput input;
        input.frame = &input_frame;
        input.pointer_over = pointer_over;
        // Both functions hold this fixture's address; the input that carries them ends with the
        // call.
        input.copy_to_clipboard = [this](const std::string& text) { clipboard = text; };
        input.read_clipboard = [this] {
            ++clipboard_reads;
            return clipboard;
        };
        InputOutcome outcome;
        handle(input, outcome);
        return outcome;
    }
};

} // namespace tovrin::editor::test
