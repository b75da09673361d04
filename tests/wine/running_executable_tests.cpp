#include "platform/platform.h"

#include <gtest/gtest.h>

namespace tovrin::wine_test {
namespace {

// Self-update renames the running exe aside before putting the new one in its place.
TEST(RunningExecutable, CanBeRenamedAwayAndBack) {
    const auto exe = platform::executable_path();
    ASSERT_TRUE(exe);
    ASSERT_EQ(exe->filename(), "wine_platform_tests.exe");
    ASSERT_TRUE(std::filesystem::exists(*exe));

    auto aside = *exe;
    aside.replace_extension("old");
    std::filesystem::remove(aside);
    std::error_code error;
    std::filesystem::rename(*exe, aside, error);
    ASSERT_FALSE(error) << error.message();
    const bool moved = std::filesystem::exists(aside) && !std::filesystem::exists(*exe);
    std::filesystem::rename(aside, *exe, error);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(error) << error.message();
    EXPECT_TRUE(std::filesystem::exists(*exe));
}

} // namespace
} // namespace tovrin::wine_test
