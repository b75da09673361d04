// The editor inside the App: events of a frame reach the current document, the shortcuts and
// a pending dialog come first, and what it draws ends up in glyph textures.

#include "../support/fontconfig_leaks.h"
#include "app_fixture.h"
#include "editor/editor_state.h"
#include "persist/settings_state.h"

#include <algorithm>

namespace tovrin::app {
namespace {

using EditorInApp = AppTest;

// The whole string travels as one event, and a test can append more events to the same frame.
input::InputFrame typed(std::string text) {
    input::InputFrame input;
    input.events.push_back({input::TextInput{std::move(text)}});
    return input;
}

// ImGui's mouse position, the frame's pointer and the wheel event all name the same point, so
// whichever is consulted, the wheel is over the editor.
input::InputFrame wheel_over_editor(float notches, input::Modifiers modifiers) {
    ImGui::GetIO().MousePos = {300, 200};
    input::InputFrame input;
    input.pointer = {.position = {300, 200}, .inside = true};
    input.events.push_back(
        {input::WheelScroll{.y = notches, .position = {300, 200}, .modifiers = modifiers}});
    return input;
}

std::string text_of(App& app) {
    return app.tabs().current_tab().document.text().to_string();
}

TEST_F(EditorInApp, TypingGoesToTheCurrentDocumentAndKeysMoveItsCaret) {
    auto app = make_app();
    frame(*app); // the new document's focus request is taken
    frame(*app, typed("hello"));
    EXPECT_EQ(text_of(*app), "hello");
    // Moving the caret ends the typing run. The undo below therefore takes back ">" alone and
    // leaves "hello".
    frame(*app, press(input::Key::Home, {}));
    frame(*app, typed(">"));
    EXPECT_EQ(text_of(*app), ">hello");
    frame(*app, press(input::Key::Z, ctrl));
    EXPECT_EQ(text_of(*app), "hello");
    EXPECT_TRUE(app->editor().has_focus());
}

// Text that arrives while the dialog is up is dropped, not held back: after the answer the
// document reads "kept", not "lostkept".
TEST_F(EditorInApp, APendingDialogKeepsTheEditorFromInput) {
    auto app = make_app();
    frame(*app);
    app->push_dialog(MessageDialog{.title = "Title", .body = "Body"});
    frame(*app, typed("lost"));
    EXPECT_EQ(text_of(*app), "");
    app->answer_dialog(DialogAnswer::Ok);
    frame(*app);
    frame(*app, typed("kept"));
    EXPECT_EQ(text_of(*app), "kept");
}

// All the events arrive in one frame. "ab" is typed, Ctrl+A selects it, "c" replaces it and Ctrl+D
// duplicates the line, giving "c\nc". Handling the text apart from the chords would lose the
// replacement.
TEST_F(EditorInApp, EditorChordsActInTheOrderTheyWereTyped) {
    auto app = make_app();
    frame(*app);
    input::InputFrame input = typed("ab");
    input.events.push_back({input::KeyPress{.key = input::Key::A, .modifiers = ctrl}});
    input.events.push_back({input::TextInput{"c"}});
    input.events.push_back({input::KeyPress{.key = input::Key::D, .modifiers = ctrl}});
    // The frame hands back its input after the App has taken its share, so a chord that can't be
    // consumed any more was already used.
    input = frame(*app, std::move(input));
    EXPECT_EQ(text_of(*app), "c\nc");
    EXPECT_FALSE(input.consume_key(input::Key::A, ctrl)) << "no widget sees the chord";
}

TEST_F(EditorInApp, CopyAndPasteUseTheWindowsClipboardOnlyWhenHandled) {
    auto app = make_app();
    frame(*app);
    frame(*app, typed("word"));
    // Select all and copy share a frame, so the copy has to see the selection made just before it.
    // Copying must not read the clipboard.
    input::InputFrame select_all = press(input::Key::A, ctrl);
    select_all.events.push_back({input::KeyPress{.key = input::Key::C, .modifiers = ctrl}});
    frame(*app, std::move(select_all));
    EXPECT_EQ(window_.clipboard, "word");
    EXPECT_EQ(window_.clipboard_reads, 0);
    window_.clipboard = "a\r\nb";
    // "word" is still selected, so the paste replaces it. The pasted CRLF ends up as a single line
    // feed, and the clipboard is read once.
    frame(*app, press(input::Key::Insert, {.shift = true}));
    EXPECT_EQ(text_of(*app), "a\nb");
    EXPECT_EQ(window_.clipboard_reads, 1);
}

TEST_F(EditorInApp, AClipboardThatCouldNotBeReadKeepsTheSelectionAndSaysSo) {
    auto app = make_app();
    frame(*app);
    frame(*app, typed("keep me"));
    frame(*app, press(input::Key::A, ctrl));
    window_.clipboard_unreadable = true;
    input::InputFrame paste;
    paste.events.push_back({input::ClipboardRequest{input::ClipboardAction::Paste}});
    frame(*app, std::move(paste));
    EXPECT_EQ(text_of(*app), "keep me");
    const doc::Document& document = app->tabs().current_tab().document;
    // "keep me" has 7 characters, so the selection from 0 to 7 is whole. Deleting it before the
    // clipboard was read would lose the text here.
    EXPECT_EQ(document.anchor, text::CharIndex(0));
    EXPECT_EQ(document.head, text::CharIndex(7));
    ASSERT_TRUE(app->notice());
    EXPECT_EQ(app->notice()->text, "Couldn't read the clipboard.");
}

// A step is 10 percent: two notches in one frame give 110, not 120. Ctrl+0 goes back to 100.
TEST_F(EditorInApp, CtrlWheelZoomsOneStepPerFrameAndTheZoomRowsAct) {
    auto app = make_app();
    frame(*app);
    frame(*app, wheel_over_editor(2, ctrl));
    EXPECT_EQ(app->settings().live.zoom, 110u) << "two notches in one frame make one step";
    frame(*app, wheel_over_editor(-1, ctrl));
    EXPECT_EQ(app->settings().live.zoom, 100u);
    frame(*app, press(input::Key::Equals, ctrl));
    EXPECT_EQ(app->settings().live.zoom, 110u);
    frame(*app, press(input::Key::Num0, ctrl));
    EXPECT_EQ(app->settings().live.zoom, 100u);
}

TEST_F(EditorInApp, WidthsAreMeasuredAgainWhenTheDisplayScaleChanges) {
    // Glyphs are drawn at the new scale: widths kept from the old one would put the caret and
    // the selection off the drawn text.
    const auto digit_width = [&](std::initializer_list<float> scales) {
        auto app = make_app();
        for (const float scale : scales) {
            input::InputFrame input;
            input.pixels_per_point = scale;
            frame(*app, std::move(input));
        }
        return app->editor().widths.digit_zero();
    };
    // Both runs end at a scale of 1.7, but the first passes through 1.0. A width kept from that
    // earlier frame would make the two differ.
    EXPECT_EQ(digit_width({1.0f, 1.7f}), digit_width({1.7f}));
}

TEST_F(EditorInApp, DrawnTextLandsInAGlyphTextureAndAFontChangeDropsIt) {
    auto app = make_app();
    frame(*app);
    frame(*app, typed("Ab"));
    frame(*app);
    ASSERT_FALSE(window_.textures.empty());
    const testing::FakeTexture& page = window_.textures.front();
    EXPECT_EQ(page.texture.format, TextureFormat::Alpha);
    // An untouched page of zeros would fail this: at least one pixel has to be more than half
    // covered.
    EXPECT_TRUE(std::ranges::any_of(page.pixels, [](std::uint8_t a) { return a > 128; }))
        << "the glyphs' coverage reached the texture";

    // The texture must go even though the same built-in font is used again, and the document's
    // text must not change with it.
    app->settings().live.font = "Courier New"; // not on this system: the built-in font stays
    frame(*app);
    frame(*app);
    EXPECT_TRUE(window_.textures.front().destroyed);
    EXPECT_EQ(text_of(*app), "Ab");
}

} // namespace
} // namespace tovrin::app
