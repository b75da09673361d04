/*
 * Checks how GTK settings become a caret blink interval and a timeout. The first test passes file
 * contents straight to caret_blink_from_gtk_settings, where later texts override earlier ones key
 * by key. The second writes real settings.ini files and lets caret_blink find them through the XDG
 * variables.
 */
#include "platform/caret_blink.h"
#include "test_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

using std::chrono::milliseconds;

TEST(CaretBlinkGtk, DefaultsThenTheSettingsGroupOfEachFileInOrder) {
    const CaretBlink defaults{milliseconds(600), milliseconds(10000)};
    struct Case {
        std::vector<std::string> files;
        CaretBlink blink;
    };
    // The blink time covers a full on and off cycle, so it is halved: 1000 gives 500 ms. The
    // timeout is in seconds, so 3 gives 3000 ms. Switching blinking off empties both values, and
    // the largest 32-bit timeout means no timeout.
    const Case cases[] = {
        {{}, defaults},
        {{"[Settings]\ngtk-theme-name=Adwaita\n"}, defaults},
        {{"[Settings]\r\ngtk-cursor-blink-time = 1000\r\ngtk-cursor-blink-timeout=3\r\n"},
         {milliseconds(500), milliseconds(3000)}},
        {{"[Settings]\ngtk-cursor-blink=false\n"}, {std::nullopt, std::nullopt}},
        {{"[Settings]\ngtk-cursor-blink=0\n", "[Settings]\ngtk-cursor-blink=true\n"}, defaults},
        // Keys of other groups, and values GTK would refuse, change nothing.
        {{"[Other]\ngtk-cursor-blink-time=100\n[Settings]\ngtk-cursor-blink-time=-4\n"
          "gtk-cursor-blink-timeout=ten\ngtk-cursor-blink=maybe\n"},
         defaults},
        {{"[Settings]\ngtk-cursor-blink-time=800\n", "[Settings]\ngtk-cursor-blink-timeout=5\n"},
         {milliseconds(400), milliseconds(5000)}},
        {{"[Settings]\ngtk-cursor-blink-timeout=2147483647\n"}, {milliseconds(600), std::nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caret_blink_from_gtk_settings(c.files), c.blink)
            << ::testing::PrintToString(c.files);
    }
}

TEST(CaretBlinkGtk, TheUserFileOverridesTheSystemFolders) {
    const testing::TempFolder scratch("caret_blink");
    const auto write = [&](const std::string& folder, const std::string& text) {
        std::filesystem::create_directories(scratch.path() / folder / "gtk-3.0");
        std::ofstream(scratch.path() / folder / "gtk-3.0" / "settings.ini") << text;
    };
    write("first", "[Settings]\ngtk-cursor-blink-time=1000\n");
    write("second", "[Settings]\ngtk-cursor-blink-time=2000\ngtk-cursor-blink-timeout=4\n");
    write("user", "[Settings]\ngtk-cursor-blink-timeout=7\n");
    // Folders named earlier take precedence, so the time is 1000 from "first", halved to 500, and
    // not 2000 from "second". The user's timeout of 7 beats the 4 in "second".
    const testing::ScopedEnv dirs("XDG_CONFIG_DIRS", (scratch.path() / "first").string() + ":" +
                                                         (scratch.path() / "second").string());
    const testing::ScopedEnv home("XDG_CONFIG_HOME", (scratch.path() / "user").string());
    EXPECT_EQ(caret_blink(), (CaretBlink{milliseconds(500), milliseconds(7000)}));
}

} // namespace
} // namespace tovrin::platform
