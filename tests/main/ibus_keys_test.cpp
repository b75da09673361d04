/*
 * Checks the translation in both directions: X key events into the engine's keys, and the engine's
 * signals into SDL events. The translation takes the keyboard map as callbacks, so small lambdas
 * stand in for a real X display and the results do not depend on the machine's layout. A signal
 * may become no event, one or several, which is why the tests check the size before they index.
 */
#include "main/ibus_keys.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::runner {
namespace {

constexpr std::uint32_t keysym_a = 'a';
constexpr std::uint32_t keysym_backspace = 0xff08;

TEST(IbusKeysTest, XKeyEventsGoToTheEngineAsIbusTakesThem) {
    EXPECT_EQ(ibus_key_from_x(true, 38, 0, keysym_a), (IbusKey{keysym_a, 30, 0}))
        << "ibus counts key codes from X's minus 8";
    // Shift held on the second keyboard group: the group's bits are not ibus's.
    EXPECT_EQ(ibus_key_from_x(false, 38, 0x2001, 'A'),
              (IbusKey{'A', 30, ibus_state::shift | ibus_state::release}));
    EXPECT_EQ(ibus_key_from_x(true, 22, ibus_state::control | ibus_state::mod1, keysym_backspace),
              (IbusKey{keysym_backspace, 14, ibus_state::control | ibus_state::mod1}));
}

struct ForwardedCase {
    const char* what;
    IbusKey key;
    std::uint32_t base_keysym; // the key's symbol without modifiers
    // Tells left from right: with Shift in the key's state the result is KMOD_RSHIFT if that one
    // is held here, and the left one if nothing is.
    Uint16 held;               // SDL's modifiers at the moment
    SDL_Keycode sym;
    Uint16 mod;
    std::string text;
};

// A forwarded press is read as SDL reads a typed one: the key of its unshifted symbol, the
// modifiers of its own state, and the text its symbol types unless Ctrl is held.
TEST(IbusKeysTest, AForwardedPressIsTheKeyAndTextSdlWouldHaveRead) {
    // X symbols are not always code points: 0x1b1 is ą and 0x6c6 is ф, while those from 0x1000000
    // up carry the code point in the low bits, so 0x1000e01 is U+0E01. A base symbol of 0 means
    // that the map lacks the key, and the key's own symbol decides instead. Only Ctrl suppresses
    // the text: Alt+É still types É.
    const ForwardedCase cases[] = {
        {"Backspace",
         {keysym_backspace, 14, 0},
         keysym_backspace,
         KMOD_NONE,
         SDLK_BACKSPACE,
         KMOD_NONE,
         ""},
        {"Enter", {0xff0d, 28, 0}, 0xff0d, KMOD_NONE, SDLK_RETURN, KMOD_NONE, ""},
        {"Shift+Left",
         {0xff51, 105, ibus_state::shift},
         0xff51,
         KMOD_RSHIFT,
         SDLK_LEFT,
         KMOD_RSHIFT,
         ""},
        {"Ctrl+A",
         {keysym_a, 30, ibus_state::control},
         keysym_a,
         KMOD_NONE,
         SDLK_a,
         KMOD_LCTRL,
         ""},
        {"Ctrl+Shift+Z",
         {'Z', 44, ibus_state::control | ibus_state::shift},
         'z',
         KMOD_NONE,
         SDLK_z,
         KMOD_LCTRL | KMOD_LSHIFT,
         ""},
        {"Shift+1", {'!', 2, ibus_state::shift}, '1', KMOD_LSHIFT, SDLK_1, KMOD_LSHIFT, "!"},
        {"AltGr+A on a Polish map",
         {0x1b1, 30, ibus_state::mod5},
         keysym_a,
         KMOD_MODE,
         SDLK_a,
         KMOD_MODE,
         "ą"}, // aogonek, a Latin-2 symbol
        {"a Cyrillic key", {0x6c6, 30, 0}, 0x6c6, KMOD_NONE, 0x444, KMOD_NONE, "ф"},
        {"Alt+É",
         {0xc9, 18, ibus_state::mod1 | ibus_state::shift},
         0xe9,
         KMOD_NONE,
         0xe9,
         KMOD_LALT | KMOD_LSHIFT,
         "É"},
        {"a key the map no longer has", {0x1000e01, 200, 0}, 0, KMOD_NONE, 0xe01, KMOD_NONE, "ก"},
        {"Caps Lock and Num Lock on",
         {keysym_a, 30, ibus_state::lock | ibus_state::mod2},
         keysym_a,
         KMOD_NONE,
         SDLK_a,
         KMOD_CAPS | KMOD_NUM,
         "a"},
    };
    for (const ForwardedCase& c : cases) {
        const auto base = [&](std::uint32_t keycode) {
            // The map is asked with X's key code, so the 8 taken off on the way to the engine has
            // to be added again.
            EXPECT_EQ(keycode, c.key.keycode + 8) << c.what;
            return c.base_keysym;
        };
        // Only A has a scan code here; the other keys must come through with SDL_SCANCODE_UNKNOWN
        // rather than be dropped.
        const auto scancode = [](SDL_Keycode key) {
            return key == SDLK_a ? SDL_SCANCODE_A : SDL_SCANCODE_UNKNOWN;
        };
        const std::vector<SDL_Event> events =
            sdl_events_of(IbusForwardedKey{c.key}, c.held, base, scancode);
        // The key press comes first, and a text event follows only where the key types something.
        ASSERT_EQ(events.size(), c.text.empty() ? 1u : 2u) << c.what;
        EXPECT_EQ(events[0].type, SDL_KEYDOWN) << c.what;
        EXPECT_EQ(events[0].key.keysym.sym, c.sym) << c.what;
        EXPECT_EQ(events[0].key.keysym.mod, c.mod) << c.what;
        EXPECT_EQ(events[0].key.keysym.scancode, scancode(c.sym)) << c.what;
        if (!c.text.empty()) {
            EXPECT_EQ(events[1].type, SDL_TEXTINPUT) << c.what;
            EXPECT_EQ(std::string(events[1].text.text), c.text) << c.what;
        }
    }
    const auto no_base = [](std::uint32_t) { return std::uint32_t{0}; };
    const auto no_scancode = [](SDL_Keycode) { return SDL_SCANCODE_UNKNOWN; };
    EXPECT_TRUE(sdl_events_of(IbusForwardedKey{{keysym_backspace, 14, ibus_state::release}},
                              KMOD_NONE, no_base, no_scancode)
                    .empty())
        << "a release carries nothing: SDL's own release of the key still comes";
}

TEST(IbusKeysTest, CommitsAndCompositionsAreSdlsTextEvents) {
    const auto no_base = [](std::uint32_t) { return std::uint32_t{0}; };
    const auto no_scancode = [](SDL_Keycode) { return SDL_SCANCODE_UNKNOWN; };
    const auto events = [&](const IbusSignal& signal) {
        return sdl_events_of(signal, KMOD_NONE, no_base, no_scancode);
    };

    // 14 syllables of 3 bytes: SDL's text event holds 31 bytes, so 10 go in the first.
    const std::string long_commit = "대한민국의수도는서울특별시입니";
    const auto commit = events(IbusCommit{long_commit});
    ASSERT_EQ(commit.size(), 2u);
    // Ten syllables take 30 bytes, and an eleventh would need 33. The cut falls between
    // characters, since half a syllable in an event would be invalid UTF-8.
    EXPECT_EQ(std::string(commit[0].text.text), long_commit.substr(0, 30));
    EXPECT_EQ(std::string(commit[1].text.text), long_commit.substr(30));
    EXPECT_TRUE(events(IbusCommit{""}).empty());
    // Bytes with no character start in an event's room still all come through, in order.
    const std::string no_utf8 = "a" + std::string(40, '\x80');
    std::string got;
    for (const SDL_Event& part : events(IbusCommit{no_utf8})) {
        got += part.text.text;
    }
    EXPECT_EQ(got, no_utf8);

    const auto short_preedit = events(IbusPreedit{"한", 1, -1});
    ASSERT_EQ(short_preedit.size(), 1u);
    EXPECT_EQ(short_preedit[0].type, SDL_TEXTEDITING);
    EXPECT_EQ(std::string(short_preedit[0].edit.text), "한");
    EXPECT_EQ(short_preedit[0].edit.start, 1);
    // The start and the length, here -1, pass through unchanged.
    EXPECT_EQ(short_preedit[0].edit.length, -1);

    // A highlighted stretch (the part being converted) and a text too long for the event.
    const auto long_preedit = events(IbusPreedit{long_commit, 4, 3});
    ASSERT_EQ(long_preedit.size(), 1u);
    // The type is asserted before editExt is read, because SDL_Event is a union and the pointer
    // means something only for this type.
    ASSERT_EQ(long_preedit[0].type, SDL_TEXTEDITING_EXT);
    EXPECT_EQ(std::string(long_preedit[0].editExt.text), long_commit);
    EXPECT_EQ(long_preedit[0].editExt.start, 4);
    EXPECT_EQ(long_preedit[0].editExt.length, 3);
    // The extended event owns its text on SDL's heap, and whoever receives it has to free it.
    SDL_free(long_preedit[0].editExt.text);

    const auto hidden = events(IbusHidePreedit{});
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].type, SDL_TEXTEDITING);
    // An empty editing text is how SDL is told that the composition is gone.
    EXPECT_STREQ(hidden[0].edit.text, "");
}

} // namespace
} // namespace tovrin::runner
