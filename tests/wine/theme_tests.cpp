/*
 * Changes the per-user registry value between calls, so an answer cached from the first call would
 * fail the later expectations.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace tovrin::wine_test {
namespace {

const std::string personalize_key =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void reg(std::vector<std::string> arguments) {
    // Without /f, reg.exe would ask before overwriting or deleting; /v limits the delete to this
    // one value instead of the whole key.
    arguments.insert(arguments.end(), {"/v", "AppsUseLightTheme", "/f"});
    const auto result = platform::run_hidden("reg.exe", arguments);
    ASSERT_TRUE(result) << result.error();
}

TEST(SystemTheme, FollowsAppsUseLightTheme) {
    reg({"add", personalize_key, "/t", "REG_DWORD", "/d", "0"});
    EXPECT_EQ(platform::system_prefers_dark(), true);
    reg({"add", personalize_key, "/t", "REG_DWORD", "/d", "1"});
    EXPECT_EQ(platform::system_prefers_dark(), false);
    reg({"delete", personalize_key});
    EXPECT_EQ(platform::system_prefers_dark(), std::nullopt);
}

} // namespace
} // namespace tovrin::wine_test
