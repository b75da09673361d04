// The status bar in the App: its texts, the encoding and line-ending menus and the zoom label.

#include "app/panels/status_texts.h"
#include "persist/settings_state.h"
#include "pointer_fixture.h"

#include <imgui_internal.h>

namespace tovrin::app {
namespace {

using StatusBar = PointerTest;

// The cases lie around the borders: 999 has no comma and 1000 is the first with one. The last is
// the largest 64-bit number, whose 20 digits make a group of two and six groups of three.
TEST(StatusTexts, NumbersGetACommaBetweenGroupsOfThreeDigits) {
    const struct {
        std::uint64_t number;
        std::string_view text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {123456, "123,456"},
                 {1234567, "1,234,567"},
                 {18446744073709551615u, "18,446,744,073,709,551,615"}};
    for (const auto& c : cases) {
        EXPECT_EQ(with_group_separators(c.number), c.text);
    }
}

TEST(StatusTexts, CaretSelectionAndCounts) {
    doc::TextCountCache cache;
    doc::Document empty(1);
    EXPECT_EQ(caret_text(empty), "Ln 1, Col 1");
    EXPECT_EQ(selection_text(empty), std::nullopt);
    EXPECT_EQ(counts_text(empty, cache), "0 characters, 0 words");

    doc::Document doc(0, "1\n2\n3\n4\nab\tcdef\n");
    doc.anchor = doc.head = doc.text().line_start(text::LineIndex(4)) + text::CharDelta(3);
    EXPECT_EQ(caret_text(doc), "Ln 5, Col 4") << "a tab is one column";
    doc.anchor = text::CharIndex(1);
    // Characters 1 to 10 are selected, and the four line breaks among them count.
    EXPECT_EQ(selection_text(doc), "10 selected");
    std::swap(doc.anchor, doc.head);
    EXPECT_EQ(selection_text(doc), "10 selected") << "whichever end the caret is at";
    // Unlike the selection, the total leaves line breaks out: the text has 16 characters, 5 of
    // them breaks, which gives 11.
    EXPECT_EQ(counts_text(doc, cache), "11 characters, 6 words");
    // Another document with the same cache, and built with the same first argument; the counts of
    // the previous one must not come back.
    EXPECT_EQ(counts_text(doc::Document(0, "ab\ncd"), cache), "4 characters, 2 words");
}

// Up to 8 Mi characters the bar counts words; past that it shows the characters alone, line
// breaks included.
TEST(StatusTexts, PastEightMebicharactersOnlyCharactersAreShown) {
    doc::TextCountCache cache;
    // Two short of the limit, so that the space and line break added next reach exactly 8,388,608.
    // The bar then shows one less, as the break is not counted.
    std::string text(8 * 1024 * 1024 - 2, 'w');
    text += " \n";
    EXPECT_EQ(counts_text(doc::Document(0, text), cache), "8,388,607 characters, 1 words");
    // One more character passes the limit. The number shown rises by two, because the line break
    // now counts as well.
    text += "x";
    EXPECT_EQ(counts_text(doc::Document(0, text), cache), "8,388,609 characters");
}

// Finds the bar's items by repeating its layout with the same texts and font, so a change to the
// bar's gaps, padding or order has to be made here too.
class StatusBarItems : public PointerTest {
protected:
    // The bar's items right of the counts, right-aligned 12 points in from the window's edge
    // with 18 points between them, at the height of the bar's middle.
    struct Items {
        ImVec2 encoding;
        ImVec2 eol;
        ImVec2 zoom;
    };
    // Needs a frame drawn beforehand, as the window is looked up by name, and with the current
    // settings, as the widths follow the labels.
    Items items(App& app) const {
        const doc::Document& doc = app.tabs().current_tab().document;
        const ImGuiStyle& style = ImGui::GetStyle();
        const auto button = [&](std::string_view text) {
            return ImGui::CalcTextSize(std::string(text).c_str()).x + 2 * style.FramePadding.x;
        };
        const float encoding = button(label(doc.encoding));
        const float eol = button(label(doc.eol));
        const std::string zoom_text = std::to_string(app.settings().live.zoom) + "%";
        // The zoom label is plain text, so it has no padding, unlike the two buttons.
        const float zoom = ImGui::CalcTextSize(zoom_text.c_str()).x;
        // The 36 is the two gaps of 18. With widths of 60, 90 and 40 the row is 226 wide and
        // starts at 960 - 12 - 226 = 722; the middle of the second item is then 722 + 60 + 18 + 45
        // = 845.
        const float start = 960 - 12 - (encoding + eol + zoom + 36);
        const ImGuiWindow* bar = ImGui::FindWindowByName("status");
        const float y = bar->Pos.y + bar->Size.y / 2;
        return {{start + encoding / 2, y},
                {start + encoding + 18 + eol / 2, y},
                {start + encoding + eol + 36 + zoom / 2, y}};
    }

    // A menu that opens shows from its second frame, once its size is known.
    void open_menu(App& app, ImVec2 button) {
        click(app, button);
        frame(app);
    }

    // The middle of entry `index` of the open menu, below its heading.
    static ImVec2 menu_entry(std::size_t index) {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        const ImGuiWindow* menu = g.OpenPopupStack.back().Window;
        // Each row takes the height of the font plus the spacing, and the one added to the index
        // skips the heading. With a font of 16, a spacing of 4 and a padding of 8, entry 0 has its
        // middle 8 + 20 + 8 = 36 below the menu's top.
        const float line = ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y;
        return {menu->Pos.x + 30, menu->Pos.y + ImGui::GetStyle().WindowPadding.y +
                                      line * static_cast<float>(index + 1) +
                                      ImGui::GetFontSize() / 2};
    }
};

TEST_F(StatusBarItems, ChoosingAnEncodingOrLineEndingMarksTheDocumentModified) {
    auto app = make_app({.files = {write_file("a.txt", "one\r\ntwo\r\n")}});
    frame(*app);
    doc::Document& doc = app->tabs().current_tab().document;
    ASSERT_EQ(doc.encoding, encoding::Encoding::Utf8);
    ASSERT_FALSE(doc.is_dirty());

    open_menu(*app, items(*app).encoding);
    click(*app, menu_entry(0));
    EXPECT_EQ(doc.encoding, encoding::Encoding::Utf8);
    EXPECT_TRUE(doc.is_dirty()) << "the encoding already in use still marks it modified";
    EXPECT_EQ(window_.titles.back(), "*a.txt - Tovrin Notepad");
    // The document holds plain \n breaks although the file has \r\n, and choosing an encoding
    // leaves the text alone.
    EXPECT_EQ(doc.text().to_string(), "one\ntwo\n");

    // Clears the mark, so that the next choice alone can be what sets it again.
    doc.mark_saved();
    open_menu(*app, items(*app).encoding);
    click(*app, menu_entry(3));
    EXPECT_EQ(doc.encoding, encoding::Encoding::Utf16Be);
    EXPECT_TRUE(doc.is_dirty());

    doc.mark_saved();
    // The positions are worked out again because the new encoding's label has a different width,
    // which shifts the items.
    open_menu(*app, items(*app).eol);
    click(*app, menu_entry(1));
    EXPECT_EQ(doc.eol, encoding::Eol::Lf);
    EXPECT_TRUE(doc.is_dirty());
    EXPECT_TRUE(ImGui::GetCurrentContext()->OpenPopupStack.empty()) << "the menu closes";
}

TEST_F(StatusBarItems, TheZoomLabelResetsZoomAndTheBarHidesWithTheSettingsPage) {
    auto app = make_app();
    app->settings().live.zoom = 150;
    // Draws the label as "150%" first; the position of the click is worked out from that text.
    frame(*app);
    click(*app, items(*app).zoom);
    EXPECT_EQ(app->settings().live.zoom, 100u);

    // Dear ImGui keeps a window it has once drawn, so the lookup still finds a hidden bar. Active
    // tells whether the window was part of the latest frame.
    const auto bar_shown = [] { return ImGui::FindWindowByName("status")->Active; };
    EXPECT_TRUE(bar_shown());
    click(*app, {960 - 21, 21}); // the gear
    ASSERT_TRUE(app->settings_page_shown());
    EXPECT_FALSE(bar_shown());
    // Closes the page again, so that the setting is the one reason left for the bar to be hidden.
    click(*app, {960 - 21, 21});
    app->settings().live.status_bar = false;
    frame(*app);
    EXPECT_FALSE(bar_shown());
}

} // namespace
} // namespace tovrin::app
