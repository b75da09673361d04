// The tab strip in the App: which tabs it shows, and what clicks on tabs, their close areas,
// the two buttons, the scroll arrows and the wheel do. The window is 960 points wide, so one tab is
// 220 wide, drawn from x = 6, with its close area 14 points in from its right end (4 short of the
// next tab).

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

TEST(TabWindow, TabsShareTheWidthDownToAReadableWidthAndScrollPastIt) {
    const struct {
        float width;
        std::size_t tabs;
        std::size_t current;
        std::size_t first;
        bool follow;
        ui::TabWindow expected;
    } cases[] = {
        {878, 1, 0, 0, true, {220, 0, 3, false}},
        {878, 4, 3, 0, true, {219.5f, 0, 4, false}},
        {878, 7, 6, 0, true, {878.0f / 7, 0, 7, false}},
        // 7 tabs 860 / 7 apart, which in floats does not divide 860 seven times.
        {860, 7, 6, 0, true, {860.0f / 7, 0, 7, false}},
        // 8 readable tabs need 960: the arrows and the list take 72, and 6 tabs fit in 806.
        {878, 8, 0, 0, true, {806.0f / 6, 0, 6, true}},
        // 30 tabs in a window 800 wide: the space for tabs is 800 - 82, for 5 readable tabs.
        {718, 30, 29, 0, true, {646.0f / 5, 25, 5, true}},
        {718, 30, 2, 20, true, {646.0f / 5, 2, 5, true}},
        {718, 30, 22, 20, true, {646.0f / 5, 20, 5, true}},
        // Scrolled away by the user: the current tab is left out of view; the scroll stays
        // within the tabs there are.
        {718, 30, 29, 3, false, {646.0f / 5, 3, 5, true}},
        {718, 30, 0, 40, false, {646.0f / 5, 25, 5, true}},
        // The narrowest window still shows one tab.
        {278, 3, 2, 0, true, {206, 2, 1, true}},
    };
    for (const auto& c : cases) {
        const ui::TabWindow window = ui::tab_window(c.width, c.tabs, c.current, c.first, c.follow);
        const std::string what = std::to_string(c.tabs) + " tabs in " + std::to_string(c.width) +
                                 ", current " + std::to_string(c.current) + ", first " +
                                 std::to_string(c.first);
        EXPECT_FLOAT_EQ(window.pitch, c.expected.pitch) << what;
        EXPECT_EQ(window.first, c.expected.first) << what;
        EXPECT_EQ(window.fitting, c.expected.fitting) << what;
        EXPECT_EQ(window.overflow, c.expected.overflow) << what;
    }
}

TEST(TabWindow, ScrollingStaysWithinTheTabsAndFreesTheStripFromTheCurrentTab) {
    const ui::TabWindow window{.pitch = 120, .first = 20, .fitting = 5, .overflow = true};
    const ui::TabStripScroll at{.first = 20, .current_tab = 7, .free = false};
    EXPECT_EQ(ui::scrolled(at, window, 30, 0), at) << "no movement changes nothing";
    EXPECT_EQ(ui::scrolled(at, window, 30, 3), (ui::TabStripScroll{23, 7, true}));
    EXPECT_EQ(ui::scrolled(at, window, 30, 9).first, 25u) << "the last tabs fill the strip";
    EXPECT_EQ(ui::scrolled(at, window, 30, -30).first, 0u);

    const struct {
        float vertical;
        float horizontal;
        int steps;
    } wheels[] = {{0, 0, 0}, {-1, 0, 1}, {2, 0, -2}, {0, -1, 1}, {-0.2f, 0, 1}, {0.2f, 0, -1}};
    for (const auto& w : wheels) {
        EXPECT_EQ(ui::wheel_steps(w.vertical, w.horizontal), w.steps)
            << w.vertical << " " << w.horizontal;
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

// With more tabs than fit, the strip shows the current tab as the last one, and clicks reach
// the tabs shown there. 20 tabs in 878 points: 6 readable tabs fit in 806, 806 / 6 apart,
// followed by the two arrows and the list button, 24 each.
constexpr float overflow_pitch = 806.0f / 6;
constexpr float controls_x = 6 + 806;

ImVec2 shown_tab(std::size_t shown) {
    return {6 + overflow_pitch * static_cast<float>(shown) + 30, tab_y};
}

// Built a piece at a time: GCC 12 warns of an overlap in "f" + std::to_string(i) + ".txt".
std::string file_name(int i) {
    std::string name = "f";
    name += std::to_string(i);
    name += ".txt";
    return name;
}

const ImVec2 scroll_left{controls_x + 12, tab_y};
const ImVec2 scroll_right{controls_x + 36, tab_y};

TEST_F(TabStrip, ClicksReachTheTabsShownWhenTheStripIsScrolledToTheCurrentTab) {
    auto app = make_app();
    for (int i = 0; i < 20; ++i) {
        app->open_path(write_file(file_name(i), "text"));
    }
    ASSERT_EQ(app->tabs().current_index(), 19u);
    frame(*app);
    click(*app, shown_tab(0));
    EXPECT_EQ(app->tabs().current_index(), 14u) << "tabs 14 to 19 are shown";
    app->tabs().set_current(19);
    click(*app, {6 + overflow_pitch * 6 - 4 - 14, tab_y});
    ASSERT_EQ(app->tabs().size(), 19u);
    EXPECT_EQ(app->tabs().tabs().back().document.title(), "f18.txt")
        << "the close area of the last tab shown closes the last tab";
}

TEST_F(TabStrip, TheWheelAndTheArrowsScrollThroughTwoHundredTabs) {
    auto app = make_app();
    for (int i = 0; i < 200; ++i) {
        app->open_path(write_file(file_name(i), ""));
    }
    app->tabs().set_current(0);
    frame(*app);

    hover(*app, shown_tab(2));
    ImGui::GetIO().MouseWheel = -3;
    frame(*app);
    frame(*app);
    click(*app, shown_tab(0));
    EXPECT_EQ(app->tabs().current_index(), 3u) << "three notches down scroll by three tabs";

    click(*app, scroll_right);
    click(*app, scroll_right);
    click(*app, shown_tab(0));
    EXPECT_EQ(app->tabs().current_index(), 13u) << "an arrow moves by the tabs shown but one";
    click(*app, scroll_left);
    click(*app, shown_tab(1));
    EXPECT_EQ(app->tabs().current_index(), 9u);

    hover(*app, shown_tab(2));
    ImGui::GetIO().MouseWheel = -500;
    frame(*app);
    frame(*app);
    click(*app, shown_tab(5));
    EXPECT_EQ(app->tabs().current_index(), 199u) << "the wheel stops at the last tab";

    // A tab made current elsewhere (a shortcut, the list) is brought into view again.
    app->tabs().set_current(40);
    frame(*app);
    click(*app, shown_tab(0));
    EXPECT_EQ(app->tabs().current_index(), 40u);
}

} // namespace
} // namespace tovrin::app
