#include "main/sdl_input.h"

#include "main/sdl_keys.h"
#include "platform/platform.h"

#include <algorithm>

namespace tovrin {
namespace {

using app::ClipboardAction;
using app::Key;
using app::Modifiers;

std::optional<ClipboardAction> clipboard_action(Key key, Modifiers mods) {
    const Modifiers ctrl{.ctrl = true};
    const Modifiers shift{.shift = true};
    if ((key == Key::C && mods == ctrl) || (key == Key::Insert && mods == ctrl)) {
        return ClipboardAction::Copy;
    }
    if ((key == Key::X && mods == ctrl) || (key == Key::Delete && mods == shift)) {
        return ClipboardAction::Cut;
    }
    if ((key == Key::V && mods == ctrl) || (key == Key::Insert && mods == shift)) {
        return ClipboardAction::Paste;
    }
    return std::nullopt;
}

std::string clipboard_text() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

} // namespace

void FrameEvents::add(const SDL_Event& event) {
    events.push_back(event);
    app::InputFrame& in = input;
    switch (event.type) {
    case SDL_KEYDOWN: {
        const Key key = key_from_sdl(event.key.keysym.sym);
        const Modifiers mods = modifiers_from_sdl(event.key.keysym.mod);
        in.keys.push_back({.key = key, .modifiers = mods, .repeat = event.key.repeat != 0});
        key_event.push_back(events.size() - 1);
        if (auto action = clipboard_action(key, mods)) {
            in.clipboard.push_back(
                {.action = *action,
                 .text = *action == ClipboardAction::Paste ? clipboard_text() : std::string()});
        }
        had_input = true;
        break;
    }
    case SDL_TEXTINPUT:
        in.text += event.text.text;
        in.composition = app::Composition{};
        had_input = true;
        break;
    case SDL_TEXTEDITING:
        in.composition = app::Composition{.text = event.edit.text, .cursor = event.edit.start};
        had_input = true;
        break;
    case SDL_MOUSEWHEEL:
        in.wheel.x += event.wheel.preciseX;
        in.wheel.y += event.wheel.preciseY;
        in.wheel.unit = app::WheelUnit::Lines;
        had_input = true;
        break;
    case SDL_MOUSEMOTION:
        in.pointer.x = static_cast<float>(event.motion.x);
        in.pointer.y = static_cast<float>(event.motion.y);
        in.pointer.inside = true;
        had_input = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        in.pointer.x = static_cast<float>(event.button.x);
        in.pointer.y = static_cast<float>(event.button.y);
        in.pointer.inside = true;
        if (event.button.button == SDL_BUTTON_LEFT) {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            in.pointer.primary_down = down;
            if (down) {
                in.pointer.primary_pressed = true;
                in.pointer.click_count = event.button.clicks;
            } else {
                in.pointer.primary_released = true;
            }
        }
        had_input = true;
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            in.dropped_files.push_back(platform::path_from_text(event.drop.file));
            SDL_free(event.drop.file);
            events.back().drop.file = nullptr;
        }
        had_input = true;
        break;
    case SDL_QUIT:
        in.close_requested = true;
        had_input = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            in.close_requested = true;
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            in.pointer.inside = false;
        }
        had_input = true;
        break;
    case SDL_USEREVENT:
        break;
    default:
        had_input = true;
        break;
    }
}

std::vector<bool> FrameEvents::withheld_events() const {
    std::vector<bool> withheld(events.size(), false);
    for (std::size_t k = 0; k < input.keys.size(); ++k) {
        if (!input.keys[k].consumed) {
            continue;
        }
        const std::size_t at = key_event[k];
        withheld[at] = true;
        const std::size_t next_key = k + 1 < key_event.size() ? key_event[k + 1] : events.size();
        for (std::size_t e = at + 1; e < next_key; ++e) {
            if (events[e].type == SDL_TEXTINPUT) {
                withheld[e] = true;
                break;
            }
        }
    }
    return withheld;
}

} // namespace tovrin
