// The input method's composition stays in the tab it started in. When another tab becomes
// current while it is open, it is no longer shown and the input method is told to drop it;
// what the input method commits in answer (some engines commit on a reset) still goes into
// the tab it was composed in, as one edit there.

#include "app/app.h"
#include "editor/edit_actions.h"

#include <algorithm>
#include <variant>

namespace tovrin::app {

const InputFrame& App::route_composition(const InputFrame& input, InputFrame& routed) {
    const std::uint64_t current = tabs_.current_tab().tab_id;
    if (composition_tab_ && *composition_tab_ != current && !composition_left_behind_) {
        editor_.composition.clear();
        env_.window->reset_input_method();
        composition_left_behind_ = true;
    }
    if (!composition_left_behind_) {
        note_composition(input);
        return input;
    }
    routed = input;
    routed.events.clear();
    for (const InputEvent& event : input.events) {
        const auto* commit = std::get_if<CompositionCommit>(&event.data);
        const auto* update = std::get_if<CompositionUpdate>(&event.data);
        // Typing means the input method dropped what it was left with.
        const bool answer = commit || update || std::holds_alternative<KeyPress>(event.data) ||
                            std::holds_alternative<TextInput>(event.data);
        if (!composition_left_behind_ || !answer) {
            routed.events.push_back(event);
            continue;
        }
        if (commit) {
            if (const auto index = tabs_.index_of(*composition_tab_)) {
                editor::insert_typed(tabs_[*index].document, commit->text);
            }
        } else if (!update || !update->text.empty()) {
            // Typing, or a composition begun anew: both belong to the current tab.
            routed.events.push_back(event);
        }
        composition_left_behind_ = false;
        composition_tab_.reset();
    }
    note_composition(routed);
    return routed;
}

void App::note_composition(const InputFrame& input) {
    for (const InputEvent& event : input.events) {
        if (const auto* update = std::get_if<CompositionUpdate>(&event.data)) {
            if (update->text.empty()) {
                composition_tab_.reset();
            } else if (!composition_tab_) {
                composition_tab_ = tabs_.current_tab().tab_id;
            }
        } else if (std::holds_alternative<CompositionCommit>(event.data)) {
            composition_tab_.reset();
        }
    }
}

} // namespace tovrin::app
