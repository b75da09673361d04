/*
 * Checks how SDL events are gathered into one frame of input, when the window has to wake for a
 * repaint, and the shape of the window icon. Events are added to a FrameEvents in order; the
 * application may then mark keys as consumed, and withheld_events tells which of the added events
 * the widgets must not get. The schedule keeps the earliest repaint request and calls its wake
 * function only for requests from another thread.
 */
#include "main/repaint_schedule.h"
#include "main/sdl_input.h"
#include "main/window_icon.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace tovrin {
namespace {

using namespace std::chrono_literals;
using app::ClipboardAction;
using app::Key;
using app::Modifiers;

SDL_Event key_down(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event text_input(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds; the event was zeroed, so the text stays
    // terminated even when cut.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

TEST(SdlInput, KeysCarryTheirModifiersAndRepeats) {
    FrameEvents frame;
    frame.add(key_down(SDLK_s, KMOD_LCTRL));
    // Left and right modifier keys are not told apart: right Ctrl with left Shift reads as plain
    // ctrl and shift.
    frame.add(key_down(SDLK_TAB, KMOD_RCTRL | KMOD_LSHIFT, true));
    frame.add(key_down(SDLK_F3, KMOD_LSHIFT));
    frame.add(key_down(SDLK_KP_PLUS, KMOD_LCTRL));
    ASSERT_EQ(frame.input.keys.size(), 4u);
    EXPECT_EQ(frame.input.keys[0].key, Key::S);
    EXPECT_EQ(frame.input.keys[0].modifiers, (Modifiers{.ctrl = true}));
    EXPECT_EQ(frame.input.keys[1].key, Key::Tab);
    EXPECT_EQ(frame.input.keys[1].modifiers, (Modifiers{.ctrl = true, .shift = true}));
    EXPECT_TRUE(frame.input.keys[1].repeat);
    EXPECT_EQ(frame.input.keys[2].key, Key::F3);
    // The keypad's plus is reported as the same key as the ordinary one.
    EXPECT_EQ(frame.input.keys[3].key, Key::Plus);
    EXPECT_TRUE(frame.had_input);
}

TEST(SdlInput, ClipboardChordsBecomeClipboardEvents) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        // nullopt means the chord must produce no clipboard event, as with Ctrl+Shift+C, where the
        // extra Shift makes it a different chord.
        std::optional<ClipboardAction> action;
    };
    const Case cases[] = {
        {SDLK_c, KMOD_LCTRL, ClipboardAction::Copy},
        {SDLK_INSERT, KMOD_LCTRL, ClipboardAction::Copy},
        {SDLK_x, KMOD_RCTRL, ClipboardAction::Cut},
        {SDLK_DELETE, KMOD_LSHIFT, ClipboardAction::Cut},
        {SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, std::nullopt},
        {SDLK_DELETE, KMOD_NONE, std::nullopt},
        {SDLK_x, KMOD_LALT, std::nullopt},
    };
    for (const Case& c : cases) {
        FrameEvents frame;
        frame.add(key_down(c.key, c.mod));
        if (c.action) {
            ASSERT_EQ(frame.input.clipboard.size(), 1u) << SDL_GetKeyName(c.key);
            EXPECT_EQ(frame.input.clipboard[0].action, *c.action);
        } else {
            EXPECT_TRUE(frame.input.clipboard.empty()) << SDL_GetKeyName(c.key);
        }
        EXPECT_EQ(frame.input.keys.size(), 1u) << "the key press itself stays for the widgets";
    }
}

TEST(SdlInput, CompositionIsReplacedByEachUpdateAndClearedByTheCommit) {
    FrameEvents frame;
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "にほ");
    // The cursor counts characters, not bytes: 2 is the end of "にほ", which takes six bytes in
    // UTF-8.
    editing.edit.start = 2;
    frame.add(editing);
    ASSERT_TRUE(frame.input.composition);
    EXPECT_EQ(frame.input.composition->text, "にほ");
    EXPECT_EQ(frame.input.composition->cursor, 2);

    frame.add(text_input("日本"));
    EXPECT_EQ(frame.input.text, "日本");
    ASSERT_TRUE(frame.input.composition);
    // The composition is still present but empty, which tells a widget that it has ended; no
    // composition at all would mean no news.
    EXPECT_TRUE(frame.input.composition->text.empty());
}

TEST(SdlInput, ConsumedKeysAndTheirTextAreWithheldFromTheWidgets) {
    FrameEvents frame;
    frame.add(key_down(SDLK_a));
    frame.add(text_input("a"));
    frame.add(key_down(SDLK_b));
    frame.add(text_input("b"));
    frame.add(key_down(SDLK_s, KMOD_LCTRL));
    // keys[1] is the press of "b", since text events are not counted among the keys.
    frame.input.keys[1].consumed = true;
    EXPECT_TRUE(frame.input.consume_key(Key::S, Modifiers{.ctrl = true}));
    EXPECT_FALSE(frame.input.consume_key(Key::S, Modifiers{.ctrl = true})) << "consumed once";
    // One entry for each added event, in order: "a" and its text pass, "b" is withheld together
    // with the text it produced, and so is Ctrl+S.
    EXPECT_EQ(frame.withheld_events(), (std::vector<bool>{false, false, true, true, true}));
}

TEST(SdlInput, CloseRequestsPointerAndWheel) {
    FrameEvents frame;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    frame.add(close);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.clicks = 3;
    press.button.x = 40;
    press.button.y = 50;
    frame.add(press);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The precise value carries fractions of a wheel step, which whole steps would lose.
    wheel.wheel.preciseY = -1.5f;
    frame.add(wheel);
    EXPECT_TRUE(frame.input.close_requested);
    EXPECT_TRUE(frame.input.pointer.primary_pressed);
    EXPECT_EQ(frame.input.pointer.click_count, 3);
    EXPECT_FLOAT_EQ(frame.input.pointer.x, 40);
    EXPECT_FLOAT_EQ(frame.input.wheel.y, -1.5f);
}

// A user event only gets the loop out of its wait, so it must not count as something the user did.
TEST(SdlInput, AWakeUpAloneIsNoInput) {
    FrameEvents frame;
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    frame.add(wake);
    EXPECT_FALSE(frame.had_input);
}

TEST(RepaintSchedule, WaitsForTheEarliestRequest) {
    RepaintSchedule schedule([] {});
    const auto now = RepaintSchedule::Clock::now();
    EXPECT_FALSE(schedule.time_to_wait(now)) << "no request: sleep until an event";
    schedule.request_after(300ms);
    schedule.request_after(100ms);
    schedule.request_after(200ms);
    const auto wait = schedule.time_to_wait(now);
    ASSERT_TRUE(wait);
    EXPECT_LE(*wait, 101ms);
    EXPECT_GE(*wait, 90ms);

    schedule.frame_started(now);
    EXPECT_TRUE(schedule.time_to_wait(now)) << "a request still ahead survives a frame";
    // At 150 ms the 100 ms request is past and dropped. The wait is then unlimited again, so the
    // later requests at 200 and 300 ms were not kept beside the earliest one.
    schedule.frame_started(now + 150ms);
    EXPECT_FALSE(schedule.time_to_wait(now + 150ms)) << "a request whose moment came is done";
}

TEST(RepaintSchedule, OnlyRequestsFromOtherThreadsWakeTheWindow) {
    // Atomic because the wake function runs on whichever thread makes the request.
    std::atomic<int> wakes = 0;
    RepaintSchedule schedule([&] { ++wakes; });
    schedule.request_now();
    EXPECT_EQ(wakes, 0);
    std::thread([&] { schedule.request_after(10ms); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(schedule.time_to_wait(RepaintSchedule::Clock::now()));
}

TEST(WindowIcon, IsOpaqueInsideAndTransparentInTheCorners) {
    const std::vector<std::uint8_t> icon = draw_window_icon();
    // 256 x 256 pixels of four bytes each make 262144.
    ASSERT_EQ(icon.size(), 262144u);
    // Alpha is the fourth byte of a pixel, hence the 3. For a side of 256, pixel (255, 255) gives
    // (255 * 256 + 255) * 4 + 3 = 262143, the last byte.
    const auto alpha = [&](int x, int y) { return icon[(y * window_icon_size + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(255, 255), 0);
    EXPECT_EQ(alpha(128, 128), 255);
}

} // namespace
} // namespace tovrin
