#pragma once
// SDL's events turned into the program's own input, one frame at a time.

#include "input/input_frame.h"
#include "main/input_method.h"
#include "main/key_press_log.h"
#include "main/sdl_keys.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_SysWMmsg;

namespace tovrin::runner {

// One frame's SDL events and what they mean. The SDL events are kept for ImGui, which gets
// all of them except those that belong to a consumed key press.
struct FrameEvents {
    std::vector<SDL_Event> events;
    // For each of events, the stroke of the key press it belongs to, or 0.
    std::vector<std::uint32_t> strokes;
    input::InputFrame input;
    // Whether anything came from the user (as opposed to a wake-up).
    bool had_input = false;
    // A pointer button went down and up again within the frame. The widgets see the press in
    // this frame and the release in the next, so the click acts one frame later than others.
    bool click_within_frame = false;
    // The window regained the focus or the system said its settings changed: the system's
    // theme may be another one now.
    bool system_settings_changed = false;

    // For each of events, whether the widgets must not see it, given the events the frame's
    // steps left in input (those they held for the next frame included).
    std::vector<bool> withheld_events(const input::InputFrame& remaining) const;
    // Where the events the frame's steps held for the next frame begin.
    std::size_t held_from(const input::InputFrame& remaining) const;
};

// The text a key press typed, where SDL's own reading of it can be wrong. SDL reports the
// press's system event just before the key and its text.
class PressTexts {
public:
    virtual ~PressTexts() = default;
    // The press as it was sent: its key symbol, and its text when it differs from what SDL is
    // about to read. Asked while the message is valid: as the event is added.
    virtual PressReading read_press(const SDL_SysWMmsg& message) = 0;
};

// What an event means can depend on earlier ones (the modifiers held, a running
// composition, where the pointer is), so one translator lives as long as the window.
class SdlInputTranslator {
public:
    // With press_texts or an input method, every system event is a key event's (their filter
    // lets only those through); without, a change of the system's settings. The input method,
    // when there is one, sees each key event before SDL's reading of it is used.
    explicit SdlInputTranslator(Uint16 held_modifiers = KMOD_NONE,
                                std::unique_ptr<PressTexts> press_texts = nullptr,
                                AltGrForm altgr_form = system_altgr_form,
                                InputMethod* input_method = nullptr);

    // A frame that starts with the state the earlier frames left. SDL counts positions in
    // pixels where pixels_per_point is not 1 (Windows), so they are divided by it.
    FrameEvents start_frame(float pixels_per_point);
    // Adds one event to the frame. Text SDL allocated for the event is freed here.
    void add(FrameEvents& frame, const SDL_Event& event);
    // Adds what the input method said on its own since it was last asked; whether it said
    // anything.
    bool add_input_method_events(FrameEvents& frame);
    // Keys pressed while composing that the input method has not answered yet (its commit can
    // come a moment after SDL passed the keys on) wait for it: taken out of the frame once all
    // its events are in, they start the next one, for up to commit_wait from the first frame
    // they waited in.
    void hold_keys_behind_composition(FrameEvents& frame, Uint32 now_ms);
    static constexpr Uint32 commit_wait_ms = 200;
    // Keeps what the frame's steps held back to start the next frame with.
    void carry_over(const FrameEvents& frame);
    bool carrying() const {
        return !carried_.events.empty() || !carried_.input.events.empty() ||
               !keys_behind_composition_.events.empty();
    }

private:
    // A place in the frame: an index into its SDL events and one into its input events.
    struct FramePlace {
        std::size_t event = 0;
        std::size_t input = 0;
    };

    void add_key_down(FrameEvents& frame, const SDL_KeyboardEvent& key);
    void add_system_event(FrameEvents& frame, const SDL_SysWMmsg& message);
    void add_from_input_method(FrameEvents& frame, const std::vector<SDL_Event>& events);
    bool swallowed(const SDL_Event& event);
    void add_text(FrameEvents& frame, const char* text);
    void place_text(FrameEvents& frame, const std::string& text, std::uint32_t stroke);
    void keep_only_the_character(FrameEvents& frame, std::uint32_t stroke);
    void add_composition(FrameEvents& frame, const char* text, int cursor, int length);
    void add_commit(FrameEvents& frame, std::optional<FramePlace> continued);
    void add_button(FrameEvents& frame, const SDL_MouseButtonEvent& button);
    void add_wheel(FrameEvents& frame, const SDL_MouseWheelEvent& wheel);
    void add_window_event(FrameEvents& frame, const SDL_WindowEvent& window);
    void request_close(FrameEvents& frame);
    input::Point point(float x, float y) const;
    void push(FrameEvents& frame, input::InputEventData data, std::uint32_t stroke = 0);

    input::Modifiers modifiers_;
    input::PointerState pointer_;
    bool composing_ = false;
    float pixels_per_point_ = 1.0f;
    std::uint32_t next_stroke_ = 1;
    // The press whose text has not come yet: SDL sends a key's text right after the key.
    std::uint32_t awaiting_text_ = 0;
    // That press was made with AltGr, if it types.
    bool awaiting_altgr_ = false;
    // Where the first key pressed during the composition went. The input method sends its
    // commit after the key presses that made it, which SDL passes on at once; the commit goes
    // here, so that text typed while composing follows the composed text.
    std::optional<FramePlace> keys_while_composing_;
    // The place after the commit's last part: a commit longer than one event's text arrives
    // in several back to back.
    std::optional<FramePlace> open_commit_;
    // The event just added was a key press, whose own text SDL sends right after it.
    bool key_just_pressed_ = false;
    std::unique_ptr<PressTexts> press_texts_;
    AltGrForm altgr_form_;
    // The text placed for the press whose system event came last.
    std::optional<std::string> placed_text_;
    // The key press whose text was placed: SDL's own text for it is dropped.
    std::uint32_t replaced_text_ = 0;
    // Events held back from the last frame, with their strokes.
    FrameEvents carried_;
    InputMethod* input_method_;
    // The events being added are the input method's answer.
    bool from_input_method_ = false;
    // What is left to drop of SDL's reading of a press the input method took: its key, then
    // its text; anything else ends it.
    enum class Swallow : std::uint8_t { None, KeyAndText, Text };
    Swallow swallow_ = Swallow::None;
    // The keys waiting for the input method's commit, and since when.
    FrameEvents keys_behind_composition_;
    std::optional<Uint32> keys_waiting_since_;
};

} // namespace tovrin::runner
