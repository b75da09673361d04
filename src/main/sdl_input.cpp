#include "main/sdl_input.h"

#include "main/sdl_keys.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace tovrin::runner {
namespace {

std::optional<input::PointerButton> pointer_button(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return input::PointerButton::Primary;
    case SDL_BUTTON_RIGHT:
        return input::PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE:
        return input::PointerButton::Middle;
    default:
        return std::nullopt;
    }
}

bool& button_down(input::PointerState& pointer, input::PointerButton button) {
    switch (button) {
    case input::PointerButton::Primary:
        return pointer.primary_down;
    case input::PointerButton::Secondary:
        return pointer.secondary_down;
    case input::PointerButton::Middle:
        break;
    }
    return pointer.middle_down;
}

// Takes the text SDL allocated for a drop or a long composition; the kept copy of the event
// no longer points at it.
std::string take_text(char*& text) {
    // A null text becomes an empty string, and SDL_free accepts null as well.
    std::string taken = text ? text : "";
    SDL_free(text);
    text = nullptr;
    return taken;
}

} // namespace

SdlInputTranslator::SdlInputTranslator(Uint16 held_modifiers,
                                       std::unique_ptr<PressTexts> press_texts,
                                       AltGrForm altgr_form, InputMethod* input_method)
    : modifiers_(modifiers_from_sdl(held_modifiers)), press_texts_(std::move(press_texts)),
      altgr_form_(altgr_form), input_method_(input_method) {}

FrameEvents SdlInputTranslator::start_frame(float pixels_per_point) {
    pixels_per_point_ = pixels_per_point;
    next_stroke_ = 1;
    awaiting_text_ = 0;
    keys_while_composing_.reset();
    open_commit_.reset();
    FrameEvents frame;
    frame.input.modifiers = modifiers_;
    frame.input.pointer = pointer_;
    frame.input.pixels_per_point = pixels_per_point;
    // Carried strokes are numbered anew, as if their events had come in this frame.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> renumbered;
    const auto stroke_now = [&](std::uint32_t stroke) {
        if (stroke == 0) {
            return stroke;
        }
        const auto known =
            std::ranges::find(renumbered, stroke, &std::pair<std::uint32_t, std::uint32_t>::first);
        if (known != renumbered.end()) {
            return known->second;
        }
        return renumbered.emplace_back(stroke, next_stroke_++).second;
    };
    FrameEvents carried = std::exchange(carried_, {});
    for (std::size_t i = 0; i < carried.events.size(); ++i) {
        frame.events.push_back(carried.events[i]);
        frame.strokes.push_back(stroke_now(carried.strokes[i]));
    }
    for (input::InputEvent& event : carried.input.events) {
        event.stroke = stroke_now(event.stroke);
        frame.input.events.push_back(std::move(event));
    }
    FrameEvents waiting = std::exchange(keys_behind_composition_, {});
    if (!waiting.events.empty() || !waiting.input.events.empty()) {
        keys_while_composing_ = FramePlace{frame.events.size(), frame.input.events.size()};
    }
    for (std::size_t i = 0; i < waiting.events.size(); ++i) {
        frame.events.push_back(waiting.events[i]);
        frame.strokes.push_back(stroke_now(waiting.strokes[i]));
    }
    for (input::InputEvent& event : waiting.input.events) {
        event.stroke = stroke_now(event.stroke);
        frame.input.events.push_back(std::move(event));
    }
    frame.had_input = !frame.events.empty() || !frame.input.events.empty();
    return frame;
}

void SdlInputTranslator::hold_keys_behind_composition(FrameEvents& frame, Uint32 now_ms) {
    // The runner's own input method has answered every key by the time it is added.
    if (input_method_ || !composing_ || !keys_while_composing_) {
        keys_waiting_since_.reset();
        return;
    }
    keys_waiting_since_ = keys_waiting_since_.value_or(now_ms);
    if (now_ms - *keys_waiting_since_ >= commit_wait_ms) {
        keys_waiting_since_.reset();
        return;
    }
    const FramePlace from = *keys_while_composing_;
    const auto event_from = frame.events.begin() + static_cast<std::ptrdiff_t>(from.event);
    const auto stroke_from = frame.strokes.begin() + static_cast<std::ptrdiff_t>(from.event);
    const auto input_from = frame.input.events.begin() + static_cast<std::ptrdiff_t>(from.input);
    keys_behind_composition_.events.assign(event_from, frame.events.end());
    keys_behind_composition_.strokes.assign(stroke_from, frame.strokes.end());
    keys_behind_composition_.input.events.assign(input_from, frame.input.events.end());
    frame.events.erase(event_from, frame.events.end());
    frame.strokes.erase(stroke_from, frame.strokes.end());
    frame.input.events.erase(input_from, frame.input.events.end());
}

void SdlInputTranslator::carry_over(const FrameEvents& frame) {
    const std::size_t from = frame.held_from(frame.input);
    carried_.events.assign(frame.events.begin() + static_cast<std::ptrdiff_t>(from),
                           frame.events.end());
    carried_.strokes.assign(frame.strokes.begin() + static_cast<std::ptrdiff_t>(from),
                            frame.strokes.end());
    carried_.input.events = frame.input.held;
}

input::Point SdlInputTranslator::point(float x, float y) const {
    return {x / pixels_per_point_, y / pixels_per_point_};
}

void SdlInputTranslator::push(FrameEvents& frame, input::InputEventData data,
                              std::uint32_t stroke) {
    frame.input.events.push_back({std::move(data), stroke});
}

// Closing the last window brings SDL_QUIT right after SDL_WINDOWEVENT_CLOSE: one request.
void SdlInputTranslator::request_close(FrameEvents& frame) {
    if (!frame.input.close_requested()) {
        push(frame, input::CloseRequest{});
    }
}

// Only SDL's keyboard events can be its reading of the press, and only they end the wait for
// it: a wake-up or a pointer move can come between the press's system event and its key, and
// the input method's own text is never SDL's reading.
bool SdlInputTranslator::swallowed(const SDL_Event& event) {
    const bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                          event.type == SDL_TEXTINPUT || event.type == SDL_TEXTEDITING ||
                          event.type == SDL_TEXTEDITING_EXT || event.type == SDL_SYSWMEVENT;
    if (!keyboard || from_input_method_) {
        return false;
    }
    const Swallow swallow = std::exchange(swallow_, Swallow::None);
    if (event.type == SDL_KEYDOWN && swallow == Swallow::KeyAndText) {
        swallow_ = Swallow::Text;
        return true;
    }
    if (event.type == SDL_TEXTINPUT && swallow != Swallow::None) {
        swallow_ = swallow;
        return true;
    }
    return false;
}

bool SdlInputTranslator::add_input_method_events(FrameEvents& frame) {
    if (!input_method_) {
        return false;
    }
    const std::vector<SDL_Event> said = input_method_->take_events();
    add_from_input_method(frame, said);
    return !said.empty();
}

void SdlInputTranslator::add(FrameEvents& frame, const SDL_Event& event) {
    if (swallowed(event)) {
        return;
    }
    // What SDL sends right after a press's system event is its own reading of that press: its
    // key (which the text then follows) or its text (which the placed one replaces).
    if (auto placed = std::exchange(placed_text_, std::nullopt)) {
        if (event.type == SDL_TEXTINPUT) {
            return;
        }
        if (event.type == SDL_KEYDOWN) {
            if (!placed->empty()) {
                frame.events.pop_back();
                frame.strokes.pop_back();
                frame.input.events.pop_back();
            }
            add(frame, event);
            place_text(frame, *placed, awaiting_text_);
            replaced_text_ = awaiting_text_;
            return;
        }
    }
    frame.events.push_back(event);
    frame.strokes.push_back(0);
    SDL_Event& kept = frame.events.back();
    const std::optional<FramePlace> open_commit = std::exchange(open_commit_, std::nullopt);
    const bool follows_own_key = std::exchange(key_just_pressed_, false);
    const std::uint32_t replaced_text = std::exchange(replaced_text_, 0);
    // A wake-up or a settings change after the user's events leaves them the user's frame.
    bool from_user = true;
    switch (event.type) {
    case SDL_KEYDOWN:
        add_key_down(frame, event.key);
        break;
    case SDL_KEYUP:
        modifiers_ = modifiers_from_sdl(event.key.keysym.mod);
        awaiting_text_ = 0;
        break;
    case SDL_TEXTINPUT:
        if (replaced_text != 0 && replaced_text == awaiting_text_) {
            frame.events.pop_back();
            frame.strokes.pop_back();
            awaiting_text_ = 0;
        } else if (open_commit || ((composing_ || keys_while_composing_ || from_input_method_) &&
                                   !follows_own_key)) {
            add_commit(frame, open_commit);
        } else {
            add_text(frame, event.text.text);
        }
        break;
    case SDL_TEXTEDITING:
        add_composition(frame, event.edit.text, event.edit.start, event.edit.length);
        break;
    case SDL_TEXTEDITING_EXT: {
        const std::string text = take_text(kept.editExt.text);
        add_composition(frame, text.c_str(), event.editExt.start, event.editExt.length);
        break;
    }
    case SDL_MOUSEMOTION:
        pointer_.position =
            point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        pointer_.inside = true;
        push(frame, input::PointerMove{pointer_.position, modifiers_});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        add_button(frame, event.button);
        break;
    case SDL_MOUSEWHEEL:
        add_wheel(frame, event.wheel);
        break;
    case SDL_DROPFILE:
        push(frame, input::FileDrop{platform::path_from_text(take_text(kept.drop.file))});
        break;
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
        take_text(kept.drop.file);
        break;
    case SDL_QUIT:
        request_close(frame);
        break;
    case SDL_WINDOWEVENT:
        add_window_event(frame, event.window);
        break;
    case SDL_SYSWMEVENT:
        if (press_texts_ || input_method_) {
            add_system_event(frame, *event.syswm.msg);
        } else {
            frame.system_settings_changed = true;
        }
        from_user = false;
        break;
    default:
        from_user = event.type < SDL_USEREVENT;
        break;
    }
    frame.had_input = frame.had_input || from_user;
    frame.input.modifiers = modifiers_;
    frame.input.pointer = pointer_;
}

// Text from the input method that no key of its own came before is its commit, also when it
// ended the composition first (Hangul hides it, then commits).
void SdlInputTranslator::add_from_input_method(FrameEvents& frame,
                                               const std::vector<SDL_Event>& events) {
    from_input_method_ = true;
    for (const SDL_Event& event : events) {
        add(frame, event);
    }
    from_input_method_ = false;
}

// A key event's system event comes before SDL's reading of the key. What the input method made
// of the key goes first; a key it took is not SDL's to read.
void SdlInputTranslator::add_system_event(FrameEvents& frame, const SDL_SysWMmsg& message) {
    const PressReading press = press_texts_ ? press_texts_->read_press(message) : PressReading{};
    if (input_method_) {
        if (auto answer = input_method_->offer_key(message, press.sent_keysym)) {
            add_from_input_method(frame, answer->events);
            if (answer->taken) {
                swallow_ = Swallow::KeyAndText;
                return;
            }
        }
    }
    // Placed now: SDL may send nothing more of this press, in this frame or later.
    placed_text_ = press.text;
    if (placed_text_) {
        place_text(frame, *placed_text_, 0);
    }
}

void SdlInputTranslator::add_key_down(FrameEvents& frame, const SDL_KeyboardEvent& key) {
    modifiers_ = modifiers_from_sdl(key.keysym.mod);
    const std::uint32_t stroke = next_stroke_++;
    frame.strokes.back() = stroke;
    awaiting_text_ = stroke;
    awaiting_altgr_ = altgr_held(key.keysym.mod, altgr_form_);
    key_just_pressed_ = true;
    if (composing_ && !keys_while_composing_) {
        keys_while_composing_ = FramePlace{frame.events.size() - 1, frame.input.events.size()};
    }
    const input::Key pressed = key_from_sdl(key.keysym.sym);
    push(frame, input::KeyPress{pressed, modifiers_, key.repeat != 0}, stroke);
}

void SdlInputTranslator::add_text(FrameEvents& frame, const char* text) {
    const std::uint32_t stroke = std::exchange(awaiting_text_, 0);
    frame.strokes.back() = stroke;
    keep_only_the_character(frame, stroke);
    push(frame, input::TextInput{text}, stroke);
}

// A press with AltGr that typed a character is that character, never a chord: AltGr+S is
// "ś" on a Polish keyboard, not Ctrl+Alt+S. Its text comes right after the press, in the same
// frame: the system's character message is posted while SDL handles the key's and is read in
// that same pass. The widgets still get its window events.
void SdlInputTranslator::keep_only_the_character(FrameEvents& frame, std::uint32_t stroke) {
    if (stroke == 0 || !awaiting_altgr_) {
        return;
    }
    std::erase_if(frame.input.events, [&](const input::InputEvent& event) {
        return event.stroke == stroke && std::holds_alternative<input::KeyPress>(event.data);
    });
}

// A press's text from its system event, for the widgets too.
void SdlInputTranslator::place_text(FrameEvents& frame, const std::string& text,
                                    std::uint32_t stroke) {
    if (text.empty()) {
        return;
    }
    keep_only_the_character(frame, stroke);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.timestamp = frame.events.back().common.timestamp;
    std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
    frame.events.push_back(typed);
    frame.strokes.push_back(stroke);
    push(frame, input::TextInput{text}, stroke);
    frame.had_input = true;
}

void SdlInputTranslator::add_composition(FrameEvents& frame, const char* text, int cursor,
                                         int length) {
    composing_ = *text != '\0';
    if (composing_) {
        // The composition went on past the keys: none of them ended it.
        keys_while_composing_.reset();
    }
    push(frame, input::CompositionUpdate{text, cursor, length});
}

// The commit's text event, just added, moves to its place: before the keys pressed while
// composing, or after its part before.
void SdlInputTranslator::add_commit(FrameEvents& frame, std::optional<FramePlace> continued) {
    const SDL_Event event = frame.events.back();
    frame.events.pop_back();
    frame.strokes.pop_back();
    FramePlace place;
    if (continued) {
        place = *continued;
        std::get<input::CompositionCommit>(frame.input.events[place.input - 1].data).text +=
            event.text.text;
    } else {
        place = std::exchange(keys_while_composing_, std::nullopt)
                    .value_or(FramePlace{frame.events.size(), frame.input.events.size()});
        frame.input.events.insert(frame.input.events.begin() + place.input,
                                  {input::CompositionCommit{event.text.text}, 0});
        ++place.input;
    }
    frame.events.insert(frame.events.begin() + place.event, event);
    frame.strokes.insert(frame.strokes.begin() + place.event, 0);
    ++place.event;
    open_commit_ = place;
    composing_ = false;
}

void SdlInputTranslator::add_button(FrameEvents& frame, const SDL_MouseButtonEvent& button) {
    pointer_.position = point(static_cast<float>(button.x), static_cast<float>(button.y));
    pointer_.inside = true;
    const auto which = pointer_button(button.button);
    if (!which) {
        return;
    }
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    button_down(pointer_, *which) = down;
    if (down) {
        push(frame, input::PointerPress{*which, pointer_.position, button.clicks, modifiers_});
    } else {
        frame.click_within_frame =
            frame.click_within_frame ||
            std::ranges::any_of(frame.input.events, [&](const input::InputEvent& event) {
                const auto* press = std::get_if<input::PointerPress>(&event.data);
                return press && press->button == *which;
            });
        push(frame, input::PointerRelease{*which, pointer_.position, modifiers_});
    }
}

void SdlInputTranslator::add_wheel(FrameEvents& frame, const SDL_MouseWheelEvent& wheel) {
    // SDL's x grows as the view moves right, and flipped devices report both axes negated.
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    pointer_.position = point(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
    push(frame, input::WheelScroll{.x = -wheel.preciseX * flip,
                                   .y = wheel.preciseY * flip,
                                   .unit = input::WheelUnit::Lines,
                                   .position = pointer_.position,
                                   .modifiers = modifiers_});
}

void SdlInputTranslator::add_window_event(FrameEvents& frame, const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        request_close(frame);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (input_method_) {
            input_method_->set_focus(true);
        }
        push(frame, input::FocusChange{true});
        frame.system_settings_changed = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (input_method_) {
            input_method_->set_focus(false);
        }
        push(frame, input::FocusChange{false});
        break;
    case SDL_WINDOWEVENT_ENTER:
        pointer_.inside = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        pointer_.inside = false;
        break;
    default:
        break;
    }
}

std::size_t FrameEvents::held_from(const input::InputFrame& remaining) const {
    const std::optional<std::uint32_t> after = remaining.held_after_stroke;
    if (!after) {
        return events.size();
    }
    if (*after == 0) {
        return 0;
    }
    const auto last = std::ranges::find(strokes.rbegin(), strokes.rend(), *after);
    return static_cast<std::size_t>(last.base() - strokes.begin());
}

std::vector<bool> FrameEvents::withheld_events(const input::InputFrame& remaining) const {
    const std::size_t held = held_from(remaining);
    std::vector<std::uint32_t> kept;
    for (const input::InputEvent& event : remaining.events) {
        if (event.stroke != 0) {
            kept.push_back(event.stroke);
        }
    }
    std::ranges::sort(kept);
    std::vector<bool> withheld(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        withheld[i] =
            i >= held || (strokes[i] != 0 && !std::ranges::binary_search(kept, strokes[i]));
    }
    return withheld;
}

} // namespace tovrin::runner
