/*
 * Tracks a lone Alt press and the menu's open state across frames. follow_keys turns the frame's
 * events into a request that lasts until its next call; follow_bar then stores what the drawn bar
 * reports, which the next follow_keys reads as open_.
 */
#include "app/commands/menu_state.h"

#include <type_traits>
#include <utility>

namespace tovrin::app {

void MenuState::follow_keys(input::InputFrame& input, bool blocked) {
    request_ = {};
    bool escape = false;
    bool enter = false;
    for (const input::InputEvent& event : input.events) {
        std::visit(
            [&](const auto& data) {
                using Event = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<Event, input::KeyPress>) {
                    if (data.key == input::Key::Alt) {
                        // A repeat neither starts nor ends a lone press: held Alt stays lone, but
                        // after Alt+F its repeats can't make it lone again.
                        alt_alone_ = alt_alone_ || !data.repeat;
                    } else {
                        alt_alone_ = false;
                        escape = escape || data.key == input::Key::Escape;
                        enter = enter || data.key == input::Key::Enter;
                    }
                } else if constexpr (std::is_same_v<Event, input::PointerPress> ||
                                     std::is_same_v<Event, input::WheelScroll> ||
                                     std::is_same_v<Event, input::FocusChange> ||
                                     std::is_same_v<Event, input::TextInput>) {
                    alt_alone_ = false;
                }
            },
            event.data);
    }
    if (alt_alone_ && !input.modifiers.alt) {
        alt_alone_ = false;
        request_.close = open_;
        // `blocked` holds back opening only; a menu already open can still be closed.
        request_.open_first = !open_ && !blocked;
    }
    if (open_ && escape) {
        input.consume_key(input::Key::Escape, {});
        request_.close = true;
    }
    if (open_ && enter) {
        input.consume_key(input::Key::Enter, {});
        request_.activate = true;
    }
}

bool MenuState::follow_bar(bool open_now, bool editor_focused) {
    const bool was_open = std::exchange(open_, open_now);
    if (open_now && !was_open) {
        // Noted on the opening frame alone, so focus changes while the menu is open don't alter
        // the answer given at closing.
        editor_had_focus_ = editor_focused;
    }
    return was_open && !open_now && editor_had_focus_;
}

} // namespace tovrin::app
