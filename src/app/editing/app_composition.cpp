// The input method's composition stays where it started. When another tab becomes current or
// the pointer is pressed while it is open, it is no longer shown and the input method is told
// to drop it; what the input method commits in answer (some engines commit on a reset) still
// goes where it was composed, as one edit there, before anything the press did.

#include "app/app.h"
#include "app/app_environment.h"
#include "app/look/ui_font.h"
#include "editor/doc_spans.h"
#include "editor/editor_state.h"
#include "text/utf8.h"
#include "ui/field_composition.h"

#include <algorithm>
#include <variant>

namespace tovrin::app {
namespace {

// Puts a commit over the span the composition was left at. A selection made since (the press
// that left it) keeps to its characters.
void commit_at(doc::Document& document, text::CharRange at, std::string_view text) {
    const doc::Selection now{document.anchor, document.head};
    const doc::EditKind kind = at.start == at.end ? doc::EditKind::Typing : doc::EditKind::Other;
    if (now == doc::Selection{at.start, at.end} || now == doc::Selection{at.end, at.start}) {
        document.replace(at.start, at.end, text, kind);
        return;
    }
    const text::CharDelta grown = text::utf8::count_chars(text) - (at.end - at.start);
    const auto moved = [&](text::CharIndex pos) {
        return pos >= at.end ? pos + grown : std::min(pos, at.start);
    };
    document.replace(at.start, at.end, text, kind,
                     doc::Selection{moved(now.anchor), moved(now.head)});
}

// Typing means the input method dropped what it was left with.
bool answers_left_composition(const input::InputEvent& event) {
    return std::holds_alternative<input::CompositionCommit>(event.data) ||
           std::holds_alternative<input::CompositionUpdate>(event.data) ||
           std::holds_alternative<input::KeyPress>(event.data) ||
           std::holds_alternative<input::TextInput>(event.data);
}

bool hides_composition(const input::InputEvent& event) {
    const auto* update = std::get_if<input::CompositionUpdate>(&event.data);
    return update && update->text.empty();
}

} // namespace

void App::leave_composition_behind() {
    const std::optional<std::size_t> index =
        composition_tab_ ? tabs_.index_of(*composition_tab_) : std::nullopt;
    composition_at_ = index ? editor::selection_span(tabs_[*index].document) : text::CharRange{};
    editor_->composition.clear();
    field_composition_.clear();
    env_->window->reset_input_method();
    composition_left_behind_ = true;
}

const input::InputFrame& App::route_composition(const input::InputFrame& input,
                                                input::InputFrame& routed,
                                                bool field_has_keyboard) {
    composing_in_field_ = field_has_keyboard;
    if (!field_has_keyboard) {
        field_composition_.clear();
    }
    if (composition_tab_ && *composition_tab_ != tabs_.current_tab().tab_id &&
        !composition_left_behind_) {
        leave_composition_behind();
    }
    if (!composition_tab_ && field_composition_.empty() && !composition_left_behind_) {
        note_composition(input);
        return input;
    }
    routed = input;
    routed.events.clear();
    for (auto it = input.events.begin(); it != input.events.end(); ++it) {
        const input::InputEvent& event = *it;
        if (!composition_left_behind_) {
            if (std::holds_alternative<input::PointerPress>(event.data)) {
                leave_composition_behind();
            } else {
                note_composition(event);
            }
            routed.events.push_back(event);
            continue;
        }
        const auto* commit = std::get_if<input::CompositionCommit>(&event.data);
        if (!answers_left_composition(event)) {
            routed.events.push_back(event);
            continue;
        }
        // An engine that commits what it was left with may hide it first (Hangul does): the
        // commit that follows it is still the left composition's. Hidden with no commit after
        // it, the composition was dropped, and a commit that comes later is new text.
        if (hides_composition(event)) {
            const auto next =
                std::find_if(std::next(it), input.events.end(), [](const input::InputEvent& later) {
                    return answers_left_composition(later) && !hides_composition(later);
                });
            if (next != input.events.end() &&
                std::holds_alternative<input::CompositionCommit>(next->data)) {
                continue;
            }
            composition_left_behind_ = false;
            composition_tab_.reset();
            continue;
        }
        // One left in a field is dropped: the field no longer has the keyboard.
        if (commit && composition_tab_) {
            if (const auto index = tabs_.index_of(*composition_tab_)) {
                commit_at(tabs_[*index].document, composition_at_, commit->text);
            }
        } else {
            // Typing, or a composition begun anew: both belong to the current tab.
            routed.events.push_back(event);
            note_composition(event);
        }
        composition_left_behind_ = false;
        composition_tab_.reset();
    }
    return routed;
}

void App::note_composition(const input::InputFrame& input) {
    for (const input::InputEvent& event : input.events) {
        note_composition(event);
    }
}

void App::note_composition(const input::InputEvent& event) {
    if (composing_in_field_) {
        if (const auto* update = std::get_if<input::CompositionUpdate>(&event.data)) {
            field_composition_ = update->text;
        } else if (std::holds_alternative<input::CompositionCommit>(event.data)) {
            field_composition_.clear();
        }
        return;
    }
    if (const auto* update = std::get_if<input::CompositionUpdate>(&event.data)) {
        if (update->text.empty()) {
            composition_tab_.reset();
        } else if (!composition_tab_) {
            composition_tab_ = tabs_.current_tab().tab_id;
        }
    } else if (std::holds_alternative<input::CompositionCommit>(event.data)) {
        composition_tab_.reset();
    }
}

void App::show_field_composition(float pixels_per_point) {
    const std::optional<ui::FieldCaret> caret = ui::field_caret();
    if (!caret) {
        return;
    }
    if (!field_composition_.empty()) {
        ui_font_->need(field_composition_);
        ui::show_field_composition(*caret, field_composition_);
    }
    // The input method's window opens at the field's caret, not at the editor's.
    const float scale = pixels_per_point;
    env_->window->set_text_input_rect(caret->x / scale, caret->top / scale, 1,
                                      caret->height / scale);
}

} // namespace tovrin::app
