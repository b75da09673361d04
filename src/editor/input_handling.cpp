/*
 * Applies a frame's keyboard, text, input method, clipboard and action events to the document, in
 * the order they arrived. Each event is first offered to run_on_columns, which either handles it
 * for the whole column selection or hands it back, sometimes after reducing the selection to its
 * first range. Events handed back are dispatched by type to the ordinary single-selection
 * functions. Both paths report an InputEffect, which note gathers into the outcome that
 * show_editor reads after all input is done.
 */
#include "editor/input_handling.h"

#include "editor/clipboard_actions.h"
#include "editor/column_selection.h"
#include "editor/edit_actions.h"
#include "editor/key_table.h"

#include <type_traits>

namespace tovrin::editor {
namespace {

// Flags are only ever set here, so a later event without effect can't undo an earlier one's. A
// text change counts as caret activity too, which makes show_editor restart the blink.
void note(InputOutcome& outcome, InputEffect effect) {
    if (effect == InputEffect::TextChanged) {
        outcome.text_changed = true;
    }
    if (effect != InputEffect::None) {
        outcome.caret_activity = true;
    }
}

// The keys that move the caret or edit at it; a column selection gives way to its first range
// before them.
bool leaves_columns(const input::KeyPress& press) {
    switch (press.key) {
    case input::Key::Up:
    case input::Key::Down:
        // Ctrl+Up and Ctrl+Down go on to run_key with the column ranges intact; without Ctrl the
        // ranges are dropped first.
        return !press.modifiers.ctrl;
    case input::Key::Left:
    case input::Key::Right:
    case input::Key::Home:
    case input::Key::End:
    case input::Key::PageUp:
    case input::Key::PageDown:
    case input::Key::Tab:
    case input::Key::Enter:
        return true;
    default:
        return false;
    }
}

// The actions that keep a column selection: the history restores its own, and the column
// steps extend it.
bool keeps_columns(input::EditorAction action) {
    return action == input::EditorAction::Undo || action == input::EditorAction::Redo ||
           action == input::EditorAction::ExtendColumnUp ||
           action == input::EditorAction::ExtendColumnDown ||
           action == input::EditorAction::ExtendColumnLeft ||
           action == input::EditorAction::ExtendColumnRight;
}

// With a column selection, typing, the clipboard, Backspace, Delete and Escape act on every
// line of it. Nothing when the event takes its usual course, before which the caret keys,
// the other actions and a commit of several lines return the selection to its first range.
std::optional<InputEffect> run_on_columns(const input::InputEventData& event, EditorState& state,
                                          doc::Document& document, doc::TabView& view,
                                          TextLayout& layout, const EditorInput& input) {
    if (!has_column_ranges(document)) {
        return std::nullopt;
    }
    // Stays false for events that no branch below claims, such as a composition update, so the
    // columns are still there when the commit arrives.
    bool leaves = false;
    if (const auto* press = std::get_if<input::KeyPress>(&event)) {
        switch (press->key) {
        case input::Key::Backspace:
            return delete_in_columns(document, view, layout, false);
        case input::Key::Delete:
            if (!press->modifiers.shift) {
                return delete_in_columns(document, view, layout, true);
            }
            // Shift+Delete leaves the switch with leaves still false: run_key receives it and the
            // column ranges remain.
            break;
        case input::Key::Escape:
            // Anchor and head both become the head, so nothing stays selected. Returning None
            // rather than nullopt marks the key as used, and run_key never sees it.
            document.select({document.head, document.head});
            return InputEffect::None;
        default:
            leaves = leaves_columns(*press);
        }
    } else if (const auto* text = std::get_if<input::TextInput>(&event)) {
        return type_into_columns(document, view, layout, without_controls(text->text));
    } else if (const auto* commit = std::get_if<input::CompositionCommit>(&event)) {
        // A commit without a line break goes into every column range. One with a break returns to
        // the first range and is inserted by the ordinary path, which clears the composition
        // itself.
        if (commit->text.find('\n') == std::string::npos) {
            state.composition.clear();
            return type_into_columns(document, view, layout, commit->text);
        }
        leaves = true;
    } else if (const auto* request = std::get_if<input::ClipboardRequest>(&event)) {
        // Paste always acts on the columns. The other clipboard actions do so only if the ranges
        // hold text; with empty ranges the selection shrinks to the first range and the ordinary
        // action runs.
        if (request->action == input::ClipboardAction::Paste || column_ranges_hold_text(document)) {
            return run_column_clipboard_action(request->action, document, view, layout, input);
        }
        leaves = true;
    } else if (const auto* action = std::get_if<input::ActionRequest>(&event)) {
        if (action->action == input::EditorAction::DeleteForward) {
            return delete_in_columns(document, view, layout, true);
        }
        leaves = !keeps_columns(action->action);
    }
    if (leaves) {
        // Must happen before returning, because the caller runs the ordinary handler on whatever
        // selection it finds.
        document.select({document.anchor, document.head});
    }
    return std::nullopt;
}

} // namespace

void handle_keyboard_events(EditorState& state, doc::Document& document, doc::TabView& view,
                            TextLayout& layout, const EditorStyle& style, const EditorInput& input,
                            InputOutcome& outcome) {
    if (input.frame == nullptr) {
        return;
    }
    // Each event sees the document as the previous one left it, so the column check is made anew
    // every time: an arrow key that ends a column selection sends the typing after it down the
    // ordinary path.
    for (const input::InputEvent& event : input.frame->events) {
        if (const std::optional<InputEffect> on_columns =
                run_on_columns(event.data, state, document, view, layout, input)) {
            note(outcome, *on_columns);
            // A result of None also ends here; only nullopt lets the event through to the dispatch
            // below.
            continue;
        }
        // Every branch has to return an InputEffect, since std::visit needs one result type for
        // all alternatives.
        const InputEffect effect = std::visit(
            [&](const auto& data) {
                using Event = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<Event, input::KeyPress>) {
                    return run_key(data, document, view, layout, style);
                } else if constexpr (std::is_same_v<Event, input::TextInput>) {
                    return insert_typed(document, without_controls(data.text));
                } else if constexpr (std::is_same_v<Event, input::CompositionUpdate>) {
                    // Each update replaces the whole composition text. The document is untouched
                    // until the commit, so no effect is reported.
                    state.composition = data.text;
                    return InputEffect::None;
                } else if constexpr (std::is_same_v<Event, input::CompositionCommit>) {
                    state.composition.clear();
                    return insert_typed(document, data.text);
                } else if constexpr (std::is_same_v<Event, input::ClipboardRequest>) {
                    return run_clipboard_action(data.action, document, input);
                } else if constexpr (std::is_same_v<Event, input::ActionRequest>) {
                    return run_action(data.action, document, view, layout);
                } else {
                    // Other events do nothing here; a focus change, for one, is looked up by
                    // show_editor in the same event list.
                    return InputEffect::None;
                }
            },
            event.data);
        note(outcome, effect);
    }
}

} // namespace tovrin::editor
