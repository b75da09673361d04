/*
 * Drives the input method with a scripted engine and a scripted keyboard, so no ibus daemon or X
 * server is needed. A key offered to the input is read from the keyboard queue, passed to the bus,
 * and the signals the bus then holds come back as SDL events. The test keeps both scripts and the
 * fakes only refer to them, which lets it change the window origin midway and inspect afterwards
 * what the engine was sent.
 */
#include "main/ibus_input.h"

#include <cstddef>
#include <deque>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::runner {
namespace {

// The engine's side, scripted: an answer and what it says for each key, in order.
struct EngineScript {
    struct Answer {
        bool taken = false;
        std::vector<IbusSignal> says;
    };
    std::deque<Answer> answers;
    std::vector<IbusSignal> said_on_its_own;
    std::vector<IbusKey> keys;
    std::vector<std::string> calls;
};

class ScriptedBus final : public IbusBus {
public:
    // The script is held by reference and must outlive the bus, which the input owns; the tests
    // therefore declare it first.
    explicit ScriptedBus(EngineScript& script) : script_(script) {}
    bool process_key(const IbusKey& key) override {
        script_.keys.push_back(key);
        // Every key sent needs an answer queued beforehand, because front() on an empty deque is
        // undefined.
        EngineScript::Answer answer = script_.answers.front();
        script_.answers.pop_front();
        // This replaces whatever was pending, so signals not taken before the next key would be
        // lost.
        pending_ = answer.says;
        return answer.taken;
    }
    void set_focus(bool focused) override {
        script_.calls.push_back(focused ? "focus in" : "focus out");
    }
    void reset() override {
        script_.calls.push_back("reset");
        // What the engine says on a reset is only left pending here; it reaches the caller through
        // a later take_signals().
        pending_ = script_.said_on_its_own;
    }
    void set_cursor_location(int x, int y, int width, int height) override {
        script_.calls.push_back("cursor " + std::to_string(x) + "," + std::to_string(y) + " " +
                                std::to_string(width) + "x" + std::to_string(height));
    }
    // The exchange empties the list, so a signal is handed out once.
    std::vector<IbusSignal> take_signals() override { return std::exchange(pending_, {}); }

private:
    EngineScript& script_;
    std::vector<IbusSignal> pending_;
};

// The X event the input method reads next; the message itself is only passed on.
struct Keyboard {
    std::deque<std::optional<XKeyRead>> keys;
    SDL_Point origin{100, 50};
};

// The callbacks capture the keyboard by reference, so it has to live as long as the input made
// from it. The origin is read anew on each call, which is how a test moves the window.
XKeyboard keyboard_of(Keyboard& keyboard) {
    return {
        .read_key =
            [&keyboard](const SDL_SysWMmsg&) {
                auto key = keyboard.keys.front();
                keyboard.keys.pop_front();
                return key;
            },
        .base_keysym = [](std::uint32_t) { return std::uint32_t{0xff0d}; },
        .scancode_of = [](SDL_Keycode) { return SDL_SCANCODE_RETURN; },
        .held_modifiers = [] { return Uint16{KMOD_NONE}; },
        .window_origin = [&keyboard] { return keyboard.origin; },
    };
}

const SDL_SysWMmsg& any_message() {
    // Static storage keeps the returned reference valid, and the alignment suits any scalar type.
    // The bytes are not a real message: the scripted read_key ignores its argument and takes the
    // next queued key instead.
    alignas(std::max_align_t) static std::byte message[64];
    return *reinterpret_cast<const SDL_SysWMmsg*>(message);
}

std::vector<Uint32> types_of(const std::vector<SDL_Event>& events) {
    std::vector<Uint32> types;
    for (const SDL_Event& event : events) {
        types.push_back(event.type);
    }
    return types;
}

TEST(IbusInputTest, EachKeyGoesToTheEngineAndWhatItSaysComesBackAsSdlEvents) {
    EngineScript script;
    Keyboard keyboard;
    IbusInput input(std::make_unique<ScriptedBus>(script), keyboard_of(keyboard));

    // k composes 하; Enter commits it and is given back; k's release is not taken.
    script.answers = {
        {true, {IbusPreedit{"하", 1, -1}}},
        {true, {IbusCommit{"하"}, IbusHidePreedit{}, IbusForwardedKey{{0xff0d, 28, 0}}}},
        {true, {}},
        {false, {}}};
    // X key codes are 8 higher than those the engine receives: 45 becomes 37, 36 becomes 28 and
    // 200 becomes 192.
    keyboard.keys = {XKeyRead{true, 45, 0, 'k'}, XKeyRead{true, 36, 0, 0xff0d},
                     XKeyRead{false, 45, 0, 'k'}, XKeyRead{true, 200, 0, 0}};

    const auto composed = input.offer_key(any_message(), std::nullopt);
    ASSERT_TRUE(composed);
    EXPECT_TRUE(composed->taken);
    EXPECT_EQ(types_of(composed->events), (std::vector<Uint32>{SDL_TEXTEDITING}));

    const auto committed = input.offer_key(any_message(), std::nullopt);
    ASSERT_TRUE(committed);
    EXPECT_TRUE(committed->taken);
    // The order of the signals is kept: the commit is text input, the hidden preedit an editing
    // event, and the forwarded Enter a key press without text.
    EXPECT_EQ(types_of(committed->events),
              (std::vector<Uint32>{SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_KEYDOWN}));
    EXPECT_EQ(committed->events[2].key.keysym.sym, SDLK_RETURN);

    // The scripted engine claims this release, yet the result has to say it was not taken.
    const auto released = input.offer_key(any_message(), std::nullopt);
    ASSERT_TRUE(released);
    EXPECT_FALSE(released->taken) << "SDL's release of a key still comes, taken or not";

    // A code lent for a moment: the engine gets the symbol the key was sent with.
    const auto lent = input.offer_key(any_message(), 0x1000e01);
    ASSERT_TRUE(lent);
    EXPECT_FALSE(lent->taken);

    EXPECT_EQ(
        script.keys,
        (std::vector<IbusKey>{
            {'k', 37, 0}, {0xff0d, 28, 0}, {'k', 37, ibus_state::release}, {0x1000e01, 192, 0}}));

    // No answers are left in the script by now, so the input must return before it asks the bus.
    keyboard.keys = {std::nullopt};
    EXPECT_FALSE(input.offer_key(any_message(), std::nullopt)) << "not a key event";
    EXPECT_EQ(script.keys.size(), 4u) << "nothing asked of the engine";
}

TEST(IbusInputTest, ResetsFocusAndTheCaretGoToTheEngine) {
    EngineScript script;
    Keyboard keyboard;
    IbusInput input(std::make_unique<ScriptedBus>(script), keyboard_of(keyboard));

    // Hangul commits what it was composing when reset; the commit comes when asked for.
    script.said_on_its_own = {IbusCommit{"한"}};
    input.reset();
    // The first call drains the events, so the second finds none.
    EXPECT_EQ(types_of(input.take_events()), (std::vector<Uint32>{SDL_TEXTINPUT}));
    EXPECT_TRUE(input.take_events().empty());

    // The caret's rectangle is relative to the window: 100 + 10 and 50 + 20 give 110,70 on the
    // screen. The repeat sends nothing, but the same rectangle after the window moved to 300 is a
    // new place, 310,70.
    input.set_cursor_rect({10, 20, 2, 18});
    input.set_cursor_rect({10, 20, 2, 18});
    keyboard.origin = {300, 50}; // the window moved
    input.set_cursor_rect({10, 20, 2, 18});
    input.set_focus(false);
    input.set_focus(true);
    EXPECT_EQ(script.calls,
              (std::vector<std::string>{"reset", "cursor 110,70 2x18", "cursor 310,70 2x18",
                                        "focus out", "focus in", "cursor 310,70 2x18"}))
        << "the caret once per place on the screen, and again when the focus comes back";
}

} // namespace
} // namespace tovrin::runner
