#include "editor/input_handling.h"

#include "editor/clipboard_actions.h"
#include "editor/edit_actions.h"
#include "editor/key_table.h"

#include <type_traits>

namespace tovrin::editor {
namespace {

void note(InputOutcome& outcome, InputEffect effect) {
    if (effect == InputEffect::TextChanged) {
        outcome.text_changed = true;
    }
    if (effect != InputEffect::None) {
        outcome.caret_activity = true;
    }
}

} // namespace

void handle_keyboard_events(EditorState& state, Document& document, TabView& view,
                            TextLayout& layout, const EditorStyle& style, const EditorInput& input,
                            InputOutcome& outcome) {
    if (input.frame == nullptr) {
        return;
    }
    for (const InputEvent& event : input.frame->events) {
        const InputEffect effect = std::visit(
            [&](const auto& data) {
                using Event = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<Event, KeyPress>) {
                    return run_key(data, document, view, layout, style);
                } else if constexpr (std::is_same_v<Event, TextInput>) {
                    return insert_typed(document, without_controls(data.text));
                } else if constexpr (std::is_same_v<Event, CompositionUpdate>) {
                    state.composition = data.text;
                    return InputEffect::None;
                } else if constexpr (std::is_same_v<Event, CompositionCommit>) {
                    state.composition.clear();
                    return insert_typed(document, data.text);
                } else if constexpr (std::is_same_v<Event, ClipboardRequest>) {
                    return run_clipboard_action(data.action, document, input);
                } else if constexpr (std::is_same_v<Event, ActionRequest>) {
                    return run_action(data.action, document);
                } else {
                    return InputEffect::None;
                }
            },
            event.data);
        note(outcome, effect);
    }
}

} // namespace tovrin::editor
