/*
 * Feeds hand-made SDL events to an SdlInputTranslator and checks the frame it builds, which holds
 * input events for the application next to the SDL events meant for the widgets. Small helpers
 * make the events, and describe turns a frame into words so that a whole order can be compared. A
 * frame runs through start_frame and add, then, where a test needs them, add_input_method_events,
 * hold_keys_behind_composition and carry_over. The translator keeps modifiers, buttons, the
 * pointer and an open composition between frames, so a test about several frames uses one
 * translator for all of them.
 */
#include "main/sdl_input.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::runner {
namespace {

// Leaves the scan code at zero, so the translator has to find the key from the key symbol.
SDL_Event key_event(Uint32 type, SDL_Keycode key, Uint16 mod, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event key_down(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    return key_event(SDL_KEYDOWN, key, mod, repeat);
}

SDL_Event text_input(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed event supplies the terminator
    // that strncpy omits when the text is cut.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event editing(const char* text, int start) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    std::strncpy(event.edit.text, text, sizeof(event.edit.text) - 1);
    event.edit.start = start;
    return event;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = clicks;
    return event;
}

// The events of a frame as short words, so a whole sequence compares in one line.
std::string describe(const input::InputEvent& event) {
    return std::visit(
        [](const auto& data) -> std::string {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, input::KeyPress>) {
                return "key" + std::to_string(static_cast<int>(data.key));
            } else if constexpr (std::is_same_v<T, input::TextInput>) {
                return "text:" + data.text;
            } else if constexpr (std::is_same_v<T, input::CompositionUpdate>) {
                return "compose:" + data.text;
            } else if constexpr (std::is_same_v<T, input::CompositionCommit>) {
                return "commit:" + data.text;
            } else if constexpr (std::is_same_v<T, input::CloseRequest>) {
                return "close";
            } else if constexpr (std::is_same_v<T, input::FocusChange>) {
                return data.focused ? "focus" : "blur";
            } else {
                // Pointer and file drop events end up here: they count in a sequence but are not
                // told apart, so tests that need their details read the data itself.
                return "other";
            }
        },
        event.data);
}

std::vector<std::string> describe(const input::InputFrame& input) {
    std::vector<std::string> words;
    for (const input::InputEvent& event : input.events) {
        words.push_back(describe(event));
    }
    return words;
}

// Must format a key just as describe does for a KeyPress, or no expected sequence with a key would
// match.
std::string key(input::Key k) {
    return "key" + std::to_string(static_cast<int>(k));
}

class SdlInputTest : public ::testing::Test {
protected:
    // Runs one frame through the fixture's translator. It does not call carry_over, so a test that
    // holds events back must do so itself before asking for the next frame.
    FrameEvents frame_of(std::initializer_list<SDL_Event> events, float pixels_per_point = 1) {
        FrameEvents frame = translator.start_frame(pixels_per_point);
        for (const SDL_Event& event : events) {
            translator.add(frame, event);
        }
        return frame;
    }

    // GoogleTest makes a new fixture for each test, so state lasts from frame to frame within a
    // test but not from one test to another.
    SdlInputTranslator translator;
};

TEST_F(SdlInputTest, KeysAndTextStayInTheOrderTheyArrived) {
    const FrameEvents frame = frame_of({
        key_down(SDLK_a),
        text_input("a"),
        key_down(SDLK_v, KMOD_LCTRL),
        key_down(SDLK_TAB, KMOD_RCTRL | KMOD_LSHIFT, true),
        key_down(SDLK_b),
        text_input("b"),
        key_down(SDLK_KP_PLUS, KMOD_LCTRL),
        key_down(SDLK_F3, KMOD_LSHIFT),
    });
    EXPECT_EQ(describe(frame.input),
              (std::vector<std::string>{key(input::Key::A), "text:a", key(input::Key::V),
                                        key(input::Key::Tab), key(input::Key::B), "text:b",
                                        key(input::Key::Plus), key(input::Key::F3)}));
    // Index 3 is the Tab, after A, its text and V. Right Ctrl and left Shift come out as plain
    // ctrl and shift: the side of the keyboard is lost.
    const auto& tab = std::get<input::KeyPress>(frame.input.events[3].data);
    EXPECT_EQ(tab.modifiers, (input::Modifiers{.ctrl = true, .shift = true}));
    EXPECT_TRUE(tab.repeat);
    // The F3 press came with Shift alone, so the Ctrl of the keypad plus before it no longer
    // counts.
    EXPECT_EQ(frame.input.modifiers, (input::Modifiers{.shift = true}))
        << "the state after the last event";
    EXPECT_TRUE(frame.had_input);
}

TEST_F(SdlInputTest, EventsHeldAfterAPressStartTheNextFrameAndWidgetsGetThemThen) {
    FrameEvents first = frame_of({
        key_down(SDLK_a),
        text_input("a"),
        key_down(SDLK_f, KMOD_LCTRL),
        key_event(SDL_KEYUP, SDLK_f, KMOD_LCTRL),
        key_down(SDLK_b),
        text_input("b"),
    });
    // Index 2 is Ctrl+F, after A and its text. The stroke number ties a press to the events that
    // belong to it.
    const std::uint32_t chord = first.input.events[2].stroke;
    // Holds back what follows the chord but not the chord itself, which consume_key then takes
    // out. Both leave the input, but only the held events may come back in the next frame.
    first.input.hold_after(chord);
    first.input.consume_key(input::Key::F, input::Modifiers{.ctrl = true});
    EXPECT_EQ(describe(first.input), (std::vector<std::string>{key(input::Key::A), "text:a"}));
    // Entry 2 is withheld because it was consumed, entries 3 to 5 because they are held; the
    // widgets get only A and its text now.
    EXPECT_EQ(first.withheld_events(first.input),
              (std::vector<bool>{false, false, true, true, true, true}));
    // Has to come after the hold and the consume, since it keeps what the first frame left over:
    // the release of F, and B with its text. Ctrl+F was used up and does not return.
    translator.carry_over(first);

    FrameEvents next = frame_of({key_down(SDLK_c), text_input("c")});
    EXPECT_EQ(describe(next.input), (std::vector<std::string>{key(input::Key::B), "text:b",
                                                              key(input::Key::C), "text:c"}));
    EXPECT_TRUE(next.had_input);
    ASSERT_EQ(next.events.size(), 5u) << "the release, b's two events and c's";
    EXPECT_EQ(next.withheld_events(next.input), std::vector<bool>(5, false));
    // Consuming b takes its carried window events along, not c's.
    next.input.consume_key(input::Key::B, {});
    // Entries 1 and 2 are B's press and text. Entry 0, the carried release of F, belongs to
    // another key, and entries 3 and 4 are C's.
    EXPECT_EQ(next.withheld_events(next.input),
              (std::vector<bool>{false, true, true, false, false}));
}

// Windows sends AltGr as left Ctrl with right Alt, Wine with a Level3 shift it has no key for
// as Ctrl alone; X11 as Level3 (SDL's Mode). The text follows the press in the same frame.
TEST(SdlInputAltGrTest, APressWithAltGrThatTypesIsOnlyItsCharacter) {
    struct Case {
        AltGrForm form;
        std::initializer_list<SDL_Event> events;
        std::vector<std::string> meant;
        const char* why;
    };
    // The modifiers alone do not decide. In the CtrlAlt form Ctrl+N followed by a text leaves only
    // the text, while the last Ctrl+S, with no text after it, stays a key. In the Level3 form the
    // Mode modifier marks AltGr, so Ctrl+1 stays a key even though a text follows.
    const Case cases[] = {
        {AltGrForm::CtrlAlt,
         {key_down(SDLK_s, KMOD_LCTRL | KMOD_RALT), text_input("\u015b"),
          key_down(SDLK_n, KMOD_LCTRL), text_input("\u0144"), key_down(SDLK_7, KMOD_RCTRL),
          text_input("{"), key_down(SDLK_s, KMOD_LCTRL | KMOD_LALT), text_input("\u015b"),
          key_down(SDLK_F5, KMOD_LCTRL | KMOD_RALT), key_down(SDLK_s, KMOD_LCTRL)},
         {"text:\u015b", "text:\u0144", "text:{", key(input::Key::S), "text:\u015b",
          key(input::Key::F5), key(input::Key::S)},
         "left Ctrl with left Alt, a key that types nothing and plain Ctrl+S stay chords"},
        {AltGrForm::Level3,
         {key_down(SDLK_7, KMOD_MODE), text_input("{"), key_down(SDLK_1, KMOD_LCTRL),
          text_input("1"), key_down(SDLK_1, KMOD_LCTRL | KMOD_RALT), text_input("1")},
         {"text:{", key(input::Key::Num1), "text:1", key(input::Key::Num1), "text:1"},
         "X11 types digits with Ctrl: those stay chords"},
    };
    for (const Case& c : cases) {
        // The form is fixed at construction, so each case needs its own translator, which also
        // keeps modifiers and pending events of one case out of the next.
        SdlInputTranslator translator(KMOD_NONE, nullptr, c.form);
        FrameEvents frame = translator.start_frame(1);
        for (const SDL_Event& event : c.events) {
            translator.add(frame, event);
        }
        EXPECT_EQ(describe(frame.input), c.meant) << c.why;
        // A press left out of the input as AltGr is not a consumed one: the widgets still get it,
        // so there is an entry for each event and none is withheld.
        EXPECT_EQ(frame.withheld_events(frame.input), std::vector<bool>(c.events.size(), false));
    }
}

TEST_F(SdlInputTest, ConsumingAKeyRemovesWhatItProducedAndWithholdsItFromTheWidgets) {
    FrameEvents frame = frame_of({
        key_down(SDLK_a),                // 0
        text_input("a"),                 // 1
        key_event(SDL_KEYUP, SDLK_a, 0), // 2
        key_down(SDLK_f, KMOD_LALT),     // 3
        text_input("f"),                 // 4
        key_down(SDLK_c, KMOD_LCTRL),    // 5
        key_down(SDLK_s, KMOD_LCTRL),    // 6
        key_event(SDL_KEYUP, SDLK_s, 0), // 7
        text_input("x"),                 // 8: no key of its own, as an input method sends it
    });
    // A reference, not a copy: withheld_events below has to see what consume_key removed from this
    // frame.
    input::InputFrame& input = frame.input;
    EXPECT_TRUE(input.consume_key(input::Key::F, input::Modifiers{.alt = true}));
    EXPECT_TRUE(input.consume_key(input::Key::C, input::Modifiers{.ctrl = true}));
    EXPECT_TRUE(input.consume_key(input::Key::S, input::Modifiers{.ctrl = true}));
    EXPECT_FALSE(input.consume_key(input::Key::S, input::Modifiers{.ctrl = true}))
        << "consumed once";
    EXPECT_FALSE(input.consume_key(input::Key::A, input::Modifiers{.ctrl = true}))
        << "modifiers must match";
    // The x stays although it follows the consumed Ctrl+S, because the release of S came between
    // and the text belongs to no key.
    EXPECT_EQ(describe(input), (std::vector<std::string>{key(input::Key::A), "text:a", "text:x"}));
    // Entries 3 and 4 are Alt+F and the f it typed, 5 and 6 the two Ctrl chords. The release of S
    // at 7 still reaches the widgets, even though its press does not.
    EXPECT_EQ(frame.withheld_events(input),
              (std::vector<bool>{false, false, false, true, true, true, true, false, false}));
}

TEST_F(SdlInputTest, CompositionUpdatesAndCommitsArriveWholeAndInOrder) {
    const std::string long_composition = "日本語の入力は長くなることがある"; // > 32 bytes
    SDL_Event extended{};
    extended.type = SDL_TEXTEDITING_EXT;
    // The text must come from SDL's allocator, because whoever receives the event frees it with
    // SDL_free. Copies of the event share the pointer, so after frame_of the string is gone and
    // extended must not be read for it.
    extended.editExt.text = SDL_strdup(long_composition.c_str());
    extended.editExt.start = 16;
    extended.editExt.length = 2;

    const FrameEvents frame = frame_of({
        editing("に", 1),
        extended,
        text_input("日本語の入力は長"), // a long commit comes in parts
        text_input("くなることがある"),
        editing("", 0),
        key_down(SDLK_a),
        text_input("a"),
    });
    // Two text events in a row during a composition are joined into one commit. The a at the end
    // comes after the empty update closed the composition and after a key, so it is ordinary text.
    EXPECT_EQ(describe(frame.input),
              (std::vector<std::string>{"compose:に", "compose:" + long_composition,
                                        "commit:" + long_composition,
                                        "compose:", key(input::Key::A), "text:a"}));
    const auto& update = std::get<input::CompositionUpdate>(frame.input.events[1].data);
    // The text has 16 characters in 48 bytes, so 16 is its end counted in characters; the cursor
    // and the length pass through as sent.
    EXPECT_EQ(update.cursor, 16);
    EXPECT_EQ(update.selection_length, 2);
    EXPECT_EQ(frame.events[1].editExt.text, nullptr) << "SDL's copy is freed and not kept";
}

// An input method answers a key it lets through (Space, Enter) after SDL has passed the key
// on: the commit of the syllable being composed comes after the key and its text.
TEST_F(SdlInputTest, KeysPressedWhileComposingFollowTheCommitTheyCaused) {
    const FrameEvents space = frame_of({
        editing("한", 1),
        text_input("한"), // a jamo the engine took: no key event
        editing("ㄱ", 1),
        editing("글", 1),
        key_down(SDLK_SPACE),
        text_input(" "),
        editing("", 0),
        text_input("글"),
        editing("ㅇ", 1),
    });
    // Nine events go in and nine come out, in another order: 0 to 3 stay, then comes the commit
    // (7), Space and its text (4 and 5), the closing update (6) and the new composition (8).
    EXPECT_EQ(describe(space.input),
              (std::vector<std::string>{"compose:한", "commit:한", "compose:ㄱ", "compose:글",
                                        "commit:글", key(input::Key::Space),
                                        "text: ", "compose:", "compose:ㅇ"}));
    // The widgets get the SDL events in the same order, the key's stroke still on its events.
    ASSERT_EQ(space.events.size(), 9u);
    EXPECT_STREQ(space.events[4].text.text, "글");
    EXPECT_EQ(space.events[5].type, static_cast<Uint32>(SDL_KEYDOWN));
    EXPECT_STREQ(space.events[6].text.text, " ");
    // Stroke 0 marks events with no key behind them. Space and its text share stroke 1, so they
    // can be consumed together, and the commit that moved ahead of them keeps its 0.
    EXPECT_EQ(space.strokes, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 1, 1, 0, 0}));

    // The composition ㅇ is still open from the frame before, which is why Enter counts as pressed
    // while composing although this frame begins with no update.
    const FrameEvents enter = frame_of({
        key_down(SDLK_RETURN),
        key_down(SDLK_a),
        text_input("a"),
        editing("", 0),
        text_input("ㅇ"),
        key_down(SDLK_b), // no composition open any more: typed as it comes
        text_input("b"),
    });
    // One commit moves ahead of all the keys that waited, here Enter and A with its text. B comes
    // after the composition closed and stays where it was.
    EXPECT_EQ(describe(enter.input),
              (std::vector<std::string>{"commit:ㅇ", key(input::Key::Enter), key(input::Key::A),
                                        "text:a", "compose:", key(input::Key::B), "text:b"}));
}

// The commit can come a frame after the keys that caused it: they wait for it, a short while.
TEST_F(SdlInputTest, KeysPressedWhileComposingWaitForACommitThatComesLate) {
    FrameEvents first = frame_of({editing("글", 1), key_down(SDLK_SPACE), text_input(" ")});
    // The second argument is the time in milliseconds from which the wait is measured. The
    // composition is open and no commit has come, so Space and its text leave both the input and
    // the widgets' events.
    translator.hold_keys_behind_composition(first, 1000);
    EXPECT_EQ(describe(first.input), (std::vector<std::string>{"compose:글"}));
    EXPECT_EQ(first.events.size(), 1u);
    // True as soon as keys are held, even before carry_over, so a caller can tell at the end of a
    // frame that another one is owed.
    EXPECT_TRUE(translator.carrying());
    translator.carry_over(first);

    FrameEvents second = frame_of({editing("", 0), text_input("글")});
    translator.hold_keys_behind_composition(second, 1010);
    // The commit goes first, then the two events held from the first frame, and last the closing
    // update, although that one arrived before the commit.
    EXPECT_EQ(describe(second.input), (std::vector<std::string>{"commit:글", key(input::Key::Space),
                                                                "text: ", "compose:"}));
    ASSERT_EQ(second.events.size(), 4u);
    EXPECT_STREQ(second.events[0].text.text, "글");
    // The carried Space and its text still share stroke 1, so consuming the key in this later
    // frame would still take its text along.
    EXPECT_EQ(second.strokes, (std::vector<std::uint32_t>{0, 1, 1, 0}));
    translator.carry_over(second);
    EXPECT_FALSE(translator.carrying());

    // A key the input method does not answer (a modifier alone) waits no longer than that.
    FrameEvents shift = frame_of({editing("ㄱ", 1), key_down(SDLK_LSHIFT, KMOD_LSHIFT)});
    translator.hold_keys_behind_composition(shift, 2000);
    translator.carry_over(shift);
    // No event arrives in this frame: the time passed to the next call is all that lets the Shift
    // go.
    FrameEvents later = frame_of({});
    // The limit itself already ends the wait: held at 2000, the press is let through at exactly
    // 2000 + commit_wait_ms, with the composition still open.
    translator.hold_keys_behind_composition(later, 2000 + SdlInputTranslator::commit_wait_ms);
    EXPECT_EQ(describe(later.input), (std::vector<std::string>{key(input::Key::Unknown)}));
    translator.carry_over(later);
    EXPECT_FALSE(translator.carrying());
}

// Answers for the system events of key presses, one per event, in order.
class ScriptedPressTexts : public PressTexts {
public:
    explicit ScriptedPressTexts(std::deque<std::optional<std::string>> answers)
        : answers_(std::move(answers)) {}
    PressReading read_press(const SDL_SysWMmsg&) override {
        // front() on an empty deque is undefined, so a script needs an answer for each system
        // event the test adds.
        auto answer = answers_.front();
        answers_.pop_front();
        return {.sent_keysym = std::nullopt, .text = answer};
    }

private:
    std::deque<std::optional<std::string>> answers_;
};

// A spare key code lent to each character in turn. SDL reads the presses after the loans ended:
// no key (the code has no scan code), and no text or the next loan's.
TEST(SdlInputPressTextsTest, APressTypesTheTextItWasSentWithInPlaceOfSdlsReading) {
    // The three kinds of answer differ: a text replaces what SDL read, nullopt keeps SDL's
    // reading, and an empty string drops SDL's text and puts nothing in its place.
    SdlInputTranslator translator(
        KMOD_NONE, std::make_unique<ScriptedPressTexts>(std::deque<std::optional<std::string>>{
                       "テ", "キ", std::nullopt, "", "ト", "😀"}));
    // Only passed on: the scripted answers do not read it.
    alignas(std::max_align_t) static std::byte message[64];
    SDL_Event note{};
    note.type = SDL_SYSWMEVENT;
    note.syswm.msg = reinterpret_cast<SDL_SysWMmsg*>(message);

    FrameEvents frame = translator.start_frame(1);
    for (const SDL_Event& event : {
             note,                                          // テ: SDL read nothing
             note, text_input("ス"),                        // キ: SDL read the next loan
             note, key_down(SDLK_a), text_input("á"),       // unchanged: SDL's text (a dead key's)
             note, text_input("x"),                         // sent with no character
             note, key_down(SDLK_UNKNOWN), text_input("x"), // a lent code with a scan code
             note,                                          // the frame's last event
         }) {
        translator.add(frame, event);
    }
    // The first テ has no SDL key or text of its own and is placed all the same; キ replaces ス, ト
    // replaces the x after its key, and the x after the empty answer vanishes. The last answer
    // arrives although no event follows it.
    EXPECT_EQ(describe(frame.input),
              (std::vector<std::string>{"text:テ", "text:キ", key(input::Key::A), "text:á",
                                        key(input::Key::Unknown), "text:ト", "text:😀"}));
    std::vector<std::string> widget_texts;
    for (const SDL_Event& event : frame.events) {
        if (event.type == SDL_TEXTINPUT) {
            widget_texts.emplace_back(event.text.text);
        }
    }
    EXPECT_EQ(widget_texts, (std::vector<std::string>{"テ", "キ", "á", "ト", "😀"}))
        << "the widgets get the same texts";
    EXPECT_TRUE(frame.had_input);
    // System events that turn out to be key presses must not be taken for a change of the system's
    // settings.
    EXPECT_FALSE(frame.system_settings_changed);
    input::InputFrame& input = frame.input;
    // The Unknown key and ト leave together, so five of the seven words remain: a text from the
    // script gets the stroke of the key it follows.
    ASSERT_TRUE(input.consume_key(input::Key::Unknown, input::Modifiers{}));
    EXPECT_EQ(describe(input).size(), 5u) << "the placed text goes with its key";
}

// The runner's own input method, scripted: an answer for each key event it is offered.
class ScriptedInputMethod : public InputMethod {
public:
    // The flag of a KeyAnswer says whether the input method took the key, the list what it puts in
    // the key's place. A nullopt means the system event was not a key's.
    std::deque<std::optional<KeyAnswer>> answers;
    std::vector<SDL_Event> said_on_its_own;
    std::vector<bool> focus;

    std::optional<KeyAnswer> offer_key(const SDL_SysWMmsg&, std::optional<std::uint32_t>) override {
        // Each system event uses up one answer, whatever it holds, so the script must be as long
        // as the number of system events added.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The exchange leaves the list empty, so the same events are not handed over twice.
    std::vector<SDL_Event> take_events() override { return std::exchange(said_on_its_own, {}); }
    void set_focus(bool focused) override { focus.push_back(focused); }
    void reset() override {}
    void set_cursor_rect(const SDL_Rect&) override {}
};

SDL_Event system_event() {
    // Static, so that the pointer in the returned event stays valid. All these events share the
    // buffer, which is possible because the scripted method never reads it.
    alignas(std::max_align_t) static std::byte message[64];
    SDL_Event note{};
    note.type = SDL_SYSWMEVENT;
    note.syswm.msg = reinterpret_cast<SDL_SysWMmsg*>(message);
    return note;
}

// What the input method makes of a key comes where the key was; SDL's own reading of a key it
// took (the key and its text) is dropped, of the others kept.
TEST(SdlInputMethodTest, KeysTheInputMethodTookAreOnlyWhatItMadeOfThem) {
    ScriptedInputMethod input_method;
    // The translator gets a plain pointer to the input method, so input_method is declared first
    // and outlives it.
    SdlInputTranslator translator(KMOD_NONE, nullptr, system_altgr_form, &input_method);
    // The first frame uses five of the six answers: for g, k, Return, a and the system event that
    // is not a key's. The last one is for the Space of the second frame.
    input_method.answers = {
        InputMethod::KeyAnswer{true, {editing("ㅎ", 1)}},
        InputMethod::KeyAnswer{true, {}},
        InputMethod::KeyAnswer{true, {text_input("하"), editing("", 0), key_down(SDLK_RETURN)}},
        InputMethod::KeyAnswer{false, {}},
        std::nullopt,
        InputMethod::KeyAnswer{true, {}},
    };
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    FrameEvents frame = translator.start_frame(1);
    for (const SDL_Event& event : {
             system_event(),
             wake, // pushed by another thread between SDL's events of one key
             key_down(SDLK_g),
             text_input("g"), // composes ㅎ
             system_event(),
             key_down(SDLK_k),
             text_input("k"), // composes 하: no text event
             system_event(),
             key_down(SDLK_RETURN), // commits, gives Enter back
             system_event(),
             key_down(SDLK_a),
             text_input("a"),  // not taken
             key_down(SDLK_b), // a press with no system event (a dead key SDL's own map took)
             system_event(),   // not a key's
             text_input("c"),
         }) {
        translator.add(frame, event);
    }
    // Called once the frame's SDL events are all in, so that what the input method says unasked
    // follows them.
    translator.add_input_method_events(frame);
    // g and k vanish with their texts, and the wake-up between g's system event and its press does
    // not break that link. Enter appears once: SDL's press is dropped and the one in the answer
    // stands. A refused key, b without a system event, and the c after a nullopt answer all keep
    // SDL's reading.
    EXPECT_EQ(
        describe(frame.input),
        (std::vector<std::string>{"compose:ㅎ", "commit:하", "compose:", key(input::Key::Enter),
                                  key(input::Key::A), "text:a", key(input::Key::B), "text:c"}));
    std::vector<Uint32> widget_keys;
    std::string widget_text;
    for (const SDL_Event& event : frame.events) {
        if (event.type == SDL_KEYDOWN) {
            widget_keys.push_back(static_cast<Uint32>(event.key.keysym.sym));
        } else if (event.type == SDL_TEXTINPUT) {
            widget_text += event.text.text;
        }
    }
    EXPECT_EQ(widget_keys, (std::vector<Uint32>{SDLK_RETURN, SDLK_a, SDLK_b}))
        << "the widgets read the same";
    // 하 is the input method's commit; the g and k that SDL read must not reach the widgets either.
    EXPECT_EQ(widget_text, "하ac");
    EXPECT_TRUE(frame.had_input);
    EXPECT_FALSE(frame.system_settings_changed);

    // What it says on its own (a commit after a reset, or after a key it took) joins the frame
    // when asked for; the window's focus goes to it.
    // Its text is a commit, also after it hid the composition.
    FrameEvents next = translator.start_frame(1);
    translator.add(next, system_event());
    // Taken with an empty list as the answer, so this Space leaves no trace in the words below.
    translator.add(next, key_down(SDLK_SPACE));
    input_method.said_on_its_own = {editing("한", 1), editing("", 0), text_input("한")};
    // The result tells whether anything was added: the first call takes the three events, the
    // second finds the list empty.
    EXPECT_TRUE(translator.add_input_method_events(next));
    EXPECT_FALSE(translator.add_input_method_events(next));
    translator.add(next, window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    translator.add(next, window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(describe(next.input),
              (std::vector<std::string>{"compose:한", "compose:", "commit:한", "blur", "focus"}));
    EXPECT_EQ(input_method.focus, (std::vector<bool>{false, true}));
    // No key waits for a commit: this input method has answered every key by the time it is
    // added.
    translator.add(next, key_down(SDLK_LSHIFT, KMOD_LSHIFT));
    translator.hold_keys_behind_composition(next, 1000);
    // The five events above and the Shift press, which the hold left in the frame.
    EXPECT_EQ(describe(next.input).size(), 6u);
}

TEST_F(SdlInputTest, PointerEventsAreInPointsWithTheButtonsAndModifiersHeld) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 1;
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 50;
    wheel.wheel.mouseY = 60;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 100;

    const FrameEvents first = frame_of(
        {
            key_down(SDLK_LSHIFT, KMOD_LSHIFT),
            button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 80, 3),
            button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 80),
            button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 40, 80),
            button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 40, 80),
            wheel,
            motion,
        },
        2.0f);
    // Seven SDL events give six: the press of the X1 button has no input event, so the wheel is at
    // index 4.
    ASSERT_EQ(first.input.events.size(), 6u);
    const auto& press = std::get<input::PointerPress>(first.input.events[1].data);
    EXPECT_EQ(press.button, input::PointerButton::Primary);
    // Positions are divided by the pixels per point, here 2, so pixel (40, 80) becomes point (20,
    // 40).
    EXPECT_EQ(press.position, (input::Point{20, 40}));
    EXPECT_EQ(press.click_count, 3);
    EXPECT_EQ(press.modifiers, (input::Modifiers{.shift = true}));
    EXPECT_EQ(std::get<input::PointerPress>(first.input.events[2].data).button,
              input::PointerButton::Secondary);
    EXPECT_EQ(std::get<input::PointerRelease>(first.input.events[3].data).button,
              input::PointerButton::Secondary);
    const auto& scroll = std::get<input::WheelScroll>(first.input.events[4].data);
    // The sign of x turns twice, once for the flipped wheel and once for the direction, and stays
    // 1; y turns once, from -1.5 to 1.5.
    EXPECT_FLOAT_EQ(scroll.x, 1) << "flipped, and SDL's right is our towards the left edge";
    EXPECT_FLOAT_EQ(scroll.y, 1.5f);
    EXPECT_EQ(scroll.unit, input::WheelUnit::Lines);
    EXPECT_EQ(scroll.position, (input::Point{25, 30}));
    EXPECT_EQ(scroll.modifiers, (input::Modifiers{.shift = true}));

    const FrameEvents next = frame_of({}, 2.0f);
    // From the motion, the last pointer event of the first frame: pixel (300, 100) at 2 pixels per
    // point.
    EXPECT_EQ(next.input.pointer.position, (input::Point{150, 50}))
        << "the state outlives its frame";
    // The left button was never released, while the right one was pressed and released within the
    // first frame.
    EXPECT_TRUE(next.input.pointer.primary_down);
    EXPECT_FALSE(next.input.pointer.secondary_down);
    EXPECT_EQ(next.input.modifiers, (input::Modifiers{.shift = true}));
}

// The widgets see such a release a frame late, so the runner owes the window a second frame.
TEST_F(SdlInputTest, APressAndReleaseOfOneButtonInOneFrameIsAClickWithinTheFrame) {
    const struct {
        std::vector<SDL_Event> events;
        bool within;
    } cases[] = {
        {{button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)},
         true},
        {{button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1)}, false},
        {{button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)}, false},
        {{button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)},
         false},
    };
    // The cases share the fixture's translator and so depend on their order: the left button
    // pressed in the second case is released in the third, a frame later, and that is no click
    // within the frame. The last case shows that the press and the release must be of the same
    // button.
    for (const auto& [events, within] : cases) {
        FrameEvents frame = translator.start_frame(1);
        for (const SDL_Event& event : events) {
            translator.add(frame, event);
        }
        EXPECT_EQ(frame.click_within_frame, within) << events.size() << " events";
    }
}

TEST_F(SdlInputTest, WindowEventsDropsAndWakeUps) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // The receiver frees a drop event's string with SDL_free, so it has to come from SDL_strdup
    // and not be a literal.
    drop.drop.file = SDL_strdup("/tmp/one.txt");
    SDL_Event second = drop;
    // The copy above shares the first event's string; it gets its own here, so that no string is
    // freed twice.
    second.drop.file = SDL_strdup("/tmp/two.txt");
    SDL_Event dropped_text{};
    dropped_text.type = SDL_DROPTEXT;
    dropped_text.drop.file = SDL_strdup("some text");
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    const FrameEvents frame = frame_of(
        {drop, dropped_text, second, window_event(SDL_WINDOWEVENT_FOCUS_LOST),
         window_event(SDL_WINDOWEVENT_FOCUS_GAINED), window_event(SDL_WINDOWEVENT_CLOSE), quit});
    // Lists the files in the order they were dropped, without the dropped text that came between
    // them.
    EXPECT_EQ(frame.input.dropped_files(),
              (std::vector<std::filesystem::path>{"/tmp/one.txt", "/tmp/two.txt"}));
    EXPECT_EQ(describe(frame.input),
              (std::vector<std::string>{"other", "other", "blur", "focus", "close"}))
        << "closing the last window sends two SDL events: one request";
    EXPECT_TRUE(frame.input.close_requested());
    EXPECT_TRUE(frame.system_settings_changed) << "regaining the focus asks for the theme again";

    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    const FrameEvents woken = frame_of({wake});
    // A lone wake-up brings nothing from the user, so it leaves had_input false and adds no input
    // event.
    EXPECT_FALSE(woken.had_input);
    EXPECT_FALSE(woken.system_settings_changed);
    EXPECT_TRUE(woken.input.events.empty());
    EXPECT_TRUE(frame_of({window_event(SDL_WINDOWEVENT_FOCUS_GAINED), wake}).had_input)
        << "a wake-up after the user's events still needs the frame that settles them";
}

} // namespace
} // namespace tovrin::runner
