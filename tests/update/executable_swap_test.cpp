#include "swap_fixture.h"
#include "update/executable_swap.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::update {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

TEST(ExecutableSwap, NewBuildTakesTheNameWithTheModeAndTheOldOneMovesAside) {
    test::InstalledProgram program;
    std::ofstream(program.folder() / ".tovrin-notepad-update.new") << "a longer leftover of before";
    ASSERT_TRUE(swap_executable("new build", program.executable()));
    EXPECT_EQ(program.files(),
              (Files{{"tovrinnotepad", "new build"}, {"tovrinnotepad.old", "old build"}}));
#ifndef _WIN32
    EXPECT_EQ(fs::status(program.executable()).permissions(), fs::perms(0755));
#endif
}

TEST(ExecutableSwap, AFailedRenameIntoPlaceRollsBack) {
    test::InstalledProgram program;
    int renames = 0;
    const Rename second_fails = [&](const fs::path& from,
                                    const fs::path& to) -> std::expected<void, std::string> {
        if (++renames == 2) {
            return std::unexpected(std::string("Access is denied."));
        }
        return rename_file(from, to);
    };
    const auto swapped = swap_executable("new build", program.executable(), second_fails);
    ASSERT_FALSE(swapped);
    EXPECT_EQ(swapped.error(), "Couldn't replace the app: Access is denied.");
    EXPECT_EQ(renames, 3);
    EXPECT_EQ(program.files(),
              (Files{{"tovrinnotepad", "old build"}, {".tovrin-notepad-update.new", "new build"}}));
}

TEST(ExecutableSwap, AFailedMoveAsideLeavesTheProgramAsItWas) {
    test::InstalledProgram program;
    const Rename fails = [](const fs::path&, const fs::path&) -> std::expected<void, std::string> {
        return std::unexpected(std::string("busy"));
    };
    const auto swapped = swap_executable("new build", program.executable(), fails);
    ASSERT_FALSE(swapped);
    EXPECT_EQ(swapped.error(), "Couldn't replace the app: busy");
    EXPECT_EQ(program.files()["tovrinnotepad"], "old build");
}

TEST(ExecutableSwap, AReadOnlyFolderFailsAtTheWriteWithNothingChanged) {
    test::InstalledProgram program;
    fs::permissions(program.folder(), fs::perms(0555));
    if (std::ofstream(program.folder() / "probe")) {
        fs::permissions(program.folder(), fs::perms(0755));
        GTEST_SKIP() << "this user may write into a read-only folder";
    }
    const auto swapped = swap_executable("new build", program.executable());
    fs::permissions(program.folder(), fs::perms(0755));
    ASSERT_FALSE(swapped);
    EXPECT_EQ(swapped.error(), "Couldn't write the update: Permission denied");
    EXPECT_EQ(program.files(), (Files{{"tovrinnotepad", "old build"}}));
}

} // namespace
} // namespace tovrin::update
