// The update's Windows halves: curl.exe from the system folder, and the swap of the running
// executable with its rollback.

#include "platform/platform.h"
#include "update/executable_swap.h"
#include "update/fetch.h"

#include <gtest/gtest.h>

namespace tovrin::wine_test {
namespace {

namespace fs = std::filesystem;

// Wine has no curl.exe: the check says so with the system's own text.
TEST(WineUpdate, WithoutCurlTheSystemsReasonIsGiven) {
    const auto fetched = update::fetch_url("https://127.0.0.1/version.json");
    ASSERT_FALSE(fetched);
    EXPECT_TRUE(fetched.error().starts_with("curl isn't available: ")) << fetched.error();
    EXPECT_GT(fetched.error().size(), std::string_view("curl isn't available: ").size());
}

TEST(WineUpdate, TheRunningExecutableIsSwappedAndAFailedSwapRollsBack) {
    const auto exe = platform::executable_path();
    ASSERT_TRUE(exe);
    const auto bytes = platform::read_file(*exe);
    ASSERT_TRUE(bytes) << bytes.error();
    auto old = *exe;
    old.replace_extension("old");

    int renames = 0;
    const update::Rename second_fails =
        [&](const fs::path& from, const fs::path& to) -> std::expected<void, std::string> {
        if (++renames == 2) {
            return std::unexpected(std::string("refused"));
        }
        return update::rename_file(from, to);
    };
    const auto refused = update::swap_executable(*bytes, *exe, second_fails);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Couldn't replace the app: refused");
    EXPECT_TRUE(fs::exists(*exe));
    EXPECT_FALSE(fs::exists(old));

    // The same bytes, so that the binary still runs next time; the running image moves to
    // its ".old" name, which a later run may delete.
    const auto swapped = update::swap_executable(*bytes, *exe);
    ASSERT_TRUE(swapped) << swapped.error();
    EXPECT_TRUE(fs::exists(old));
    EXPECT_EQ(platform::read_file(*exe), bytes);
    EXPECT_FALSE(fs::exists(update::download_file_path(*exe)));
}

} // namespace
} // namespace tovrin::wine_test
