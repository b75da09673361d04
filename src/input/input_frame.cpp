#include "input/input_frame.h"

#include <algorithm>

namespace tovrin::input {

bool InputFrame::consume_key(Key key, Modifiers with) {
    const auto press = std::ranges::find_if(events, [&](const InputEvent& event) {
        const auto* pressed = std::get_if<KeyPress>(&event.data);
        return pressed && pressed->key == key && pressed->modifiers == with;
    });
    if (press == events.end()) {
        return false;
    }
    // Copied before erasing, because erase_if moves events around and `press` may then refer to
    // another one.
    const std::uint32_t stroke = press->stroke;
    // Zero marks an event that belongs to no stroke, so only the press goes, not every unnumbered
    // event.
    if (stroke == 0) {
        events.erase(press);
    } else {
        std::erase_if(events, [&](const InputEvent& event) { return event.stroke == stroke; });
    }
    return true;
}

void InputFrame::hold_after(std::uint32_t stroke) {
    if (held_after_stroke) {
        return;
    }
    held_after_stroke = stroke;
    auto cut = events.begin();
    if (stroke != 0) {
        const auto last =
            std::ranges::find_if(events.rbegin(), events.rend(),
                                 [&](const InputEvent& event) { return event.stroke == stroke; });
        cut = last.base();
    }
    held.assign(std::make_move_iterator(cut), std::make_move_iterator(events.end()));
    events.erase(cut, events.end());
}

std::vector<std::filesystem::path> InputFrame::dropped_files() const {
    std::vector<std::filesystem::path> files;
    for (const InputEvent& event : events) {
        if (const auto* drop = std::get_if<FileDrop>(&event.data)) {
            files.push_back(drop->path);
        }
    }
    return files;
}

bool InputFrame::close_requested() const {
    return std::ranges::any_of(events, [](const InputEvent& event) {
        return std::holds_alternative<CloseRequest>(event.data);
    });
}

} // namespace tovrin::input
