/*
 * Checks what the platform layer says about the desktop: whether GTK_THEME asks for a dark look,
 * and which file holds a named font family. Both lookups are tried with real answers outside
 * Windows; on Windows a font search is expected to find nothing.
 */
#include "../support/fontconfig_leaks.h"
#include "platform/platform.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

#ifndef _WIN32

struct ThemeCase {
    std::optional<std::string> gtk_theme;
    // Nothing here means that no preference is known, which is not the same as false: an empty
    // GTK_THEME gives nothing, "Adwaita" gives false.
    std::optional<bool> dark;
};

TEST(Desktop, DarkPreferenceComesFromTheGtkTheme) {
    const std::array cases{
        ThemeCase{std::nullopt, std::nullopt}, ThemeCase{"", std::nullopt},
        ThemeCase{"Adwaita:dark", true},       ThemeCase{"Yaru-Dark", true},
        ThemeCase{"Adwaita", false},           ThemeCase{"HighContrast", false},
    };
    for (const ThemeCase& theme : cases) {
        testing::ScopedEnv gtk_theme("GTK_THEME", theme.gtk_theme);
        EXPECT_EQ(system_prefers_dark(), theme.dark) << theme.gtk_theme.value_or("(unset)");
    }
}

// Hack is installed wherever the program is built: it is the font embedded at build time.
TEST(Desktop, FontFamilyIsFoundOnlyWhenItIsThatFamily) {
    const auto hack = find_font_family("Hack");
    ASSERT_TRUE(hack.has_value());
    EXPECT_TRUE(std::filesystem::exists(*hack)) << *hack;
    // Family names match whatever their case, and both spellings lead to the same file.
    EXPECT_EQ(find_font_family("hack"), hack);
    EXPECT_EQ(find_font_family("Tovrin No Such Family"), std::nullopt);
    EXPECT_EQ(find_font_family(""), std::nullopt);
}

#else

TEST(Desktop, FontFamiliesAreNotMatchedOnWindows) {
    EXPECT_EQ(find_font_family("Consolas"), std::nullopt);
}

#endif

} // namespace
} // namespace tovrin::platform
