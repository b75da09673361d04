// The tab strip in the App: which tabs it shows, and what clicks on tabs, their close areas
// and the two buttons do. The window is 960 points wide, so one tab is 220 wide, drawn from
// x = 6, with its close area 14 points in from its right end (4 short of the next tab).

#include "pointer_fixture.h"
#include "ui/tab_strip.h"

namespace tovrin::app {
namespace {

using TabStrip = PointerTest;

constexpr float tab_y = 21;
constexpr float pitch = 220;

ImVec2 tab_label(std::size_t shown) {
    return {6 + pitch * static_cast<float>(shown) + 40, tab_y};
}

ImVec2 close_area(std::size_t shown) {
    return {6 + pitch * static_cast<float>(shown + 1) - 4 - 14, tab_y};
}

const ImVec2 gear{960 - 21, tab_y};

TEST(TabWindow, PitchIsClampedAndTheCurrentTabIsTheLastOneVisible) {
    const struct {
        float width;
        std::size_t tabs;
        std::size_t current;
        ui::TabWindow expected;
    } cases[] = {
        // 30 tabs in a window 800 wide: the space for tabs is 800 - 82.
        {718, 30, 0, {70, 0, 10}},
        {718, 30, 29, {70, 20, 10}},
        {718, 30, 9, {70, 0, 10}},
        {718, 30, 10, {70, 1, 10}},
        {878, 1, 0, {220, 0, 3}},
        {878, 4, 3, {219.5f, 0, 4}},
        // Too narrow for one tab: one is still drawn.
        {50, 3, 2, {70, 2, 1}},
    };
    for (const auto& c : cases) {
        const ui::TabWindow window = ui::tab_window(c.width, c.tabs, c.current);
        EXPECT_FLOAT_EQ(window.pitch, c.expected.pitch) << c.width << " " << c.tabs;
        EXPECT_EQ(window.first, c.expected.first) << c.width << " " << c.tabs << " " << c.current;
        EXPECT_EQ(window.fitting, c.expected.fitting) << c.width << " " << c.tabs;
    }
}

TEST(TabLabel, IsCutAtItsEndWholeCharactersAtATime) {
    const auto at_most = [](std::size_t bytes) {
        return [bytes](std::string_view text) { return text.size() <= bytes; };
    };
    EXPECT_EQ(ui::fitted_label("notes.txt", at_most(9)), "notes.txt");
    EXPECT_EQ(ui::fitted_label("notes.txt", at_most(8)), "notes...");
    EXPECT_EQ(ui::fitted_label("\u00e9\u00e9\u00e9\u00e9", at_most(7)), "\u00e9\u00e9...");
    EXPECT_EQ(ui::fitted_label("notes.txt", at_most(2)), "...") << "nothing of it is left";
}

TEST_F(TabStrip, ClickingATabSelectsItAndLeavesTheSettingsPage) {
    auto app = make_app({.files = {write_file("a.txt", "a"), write_file("b.txt", "b")}});
    frame(*app);
    click(*app, gear);
    ASSERT_TRUE(app->settings_page_shown());
    click(*app, tab_label(0));
    EXPECT_EQ(app->tabs().current_index(), 0u);
    EXPECT_FALSE(app->settings_page_shown());
    EXPECT_EQ(window_.titles.back(), "a.txt - Tovrin Notepad");

    click(*app, gear);
    click(*app, gear);
    EXPECT_FALSE(app->settings_page_shown()) << "the gear closes the page it opened";
    EXPECT_EQ(app->tabs().current_index(), 0u);
}

TEST_F(TabStrip, ThePlusButtonAddsATabAfterTheLastOneShown) {
    auto app = make_app({.files = {write_file("a.txt", "a")}});
    frame(*app);
    click(*app, {6 + pitch + 15, tab_y});
    ASSERT_EQ(app->tabs().size(), 2u);
    EXPECT_EQ(app->tabs().current_index(), 1u);
    EXPECT_EQ(app->tabs()[1].document.title(), "Untitled");
}

TEST_F(TabStrip, CloseAreaAndMiddleClickCloseCleanTabsAndAskAboutUnsavedOnes) {
    auto app = make_app(
        {.files = {write_file("a.txt", "a"), write_file("b.txt", "b"), write_file("c.txt", "c")}});
    add_edited_file(*app, "d.txt");
    app->tabs().set_current(0);
    frame(*app);

    click(*app, close_area(1));
    ASSERT_EQ(app->tabs().size(), 3u) << "a clean tab closes at once";
    EXPECT_EQ(app->tabs()[1].document.title(), "c.txt");
    EXPECT_EQ(app->tabs().current_index(), 0u) << "closing another tab leaves the current one";

    click(*app, tab_label(1), ImGuiMouseButton_Middle);
    ASSERT_EQ(app->tabs().size(), 2u);
    EXPECT_EQ(app->tabs()[1].document.title(), "d.txt");

    const std::uint64_t edited = app->tabs()[1].tab_id;
    click(*app, tab_label(1), ImGuiMouseButton_Middle);
    EXPECT_EQ(app->tabs().size(), 2u) << "a tab that needs saving is asked about";
    EXPECT_EQ(app->tabs().current_index(), 1u) << "and becomes current";
    ASSERT_EQ(app->dialogs().entries().size(), 1u);
    const auto* question = std::get_if<UnsavedDialog>(&app->dialogs().top());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->tab_id, edited);
    EXPECT_FALSE(question->closing_window);

    app->answer_dialog(DialogAnswer::Cancel);
    frame(*app); // the question's window goes with this frame
    click(*app, close_area(1));
    EXPECT_EQ(app->dialogs().entries().size(), 1u) << "its close area asks too";
}

// With more tabs than fit, the strip starts further right so that the current tab is the
// last one shown, and clicks reach the tabs shown there.
TEST_F(TabStrip, ClicksReachTheTabsShownWhenTheStripStartsFurtherRight) {
    auto app = make_app();
    for (int i = 0; i < 20; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        name += ".txt";
        app->open_path(write_file(name, "text"));
    }
    ASSERT_EQ(app->tabs().current_index(), 19u);
    frame(*app);
    // 20 tabs in 878 points are 70 apart and 12 of them fit: tabs 8 to 19 are shown.
    constexpr float narrow = 70;
    click(*app, {6 + narrow / 2, tab_y});
    EXPECT_EQ(app->tabs().current_index(), 8u);
    app->tabs().set_current(19);
    click(*app, {6 + narrow * 12 - 4 - 14, tab_y});
    ASSERT_EQ(app->tabs().size(), 19u);
    EXPECT_EQ(app->tabs().tabs().back().document.title(), "f18.txt")
        << "the close area of the last tab shown closes the last tab";
}

// Seven tabs in 491 points are 491 / 7 apart, which in floats does not divide 491 seven times.
TEST(TabWindow, TabsThatFillTheSpaceExactlyAllFit) {
    EXPECT_EQ(ui::tab_window(491, 7, 6).fitting, 7u);
    EXPECT_EQ(ui::tab_window(491, 7, 6).first, 0u);
}

} // namespace
} // namespace tovrin::app
