/*
 * Runs swap_executable on a small installed program and compares the folder's contents, as a map
 * from file name to text, with what should be there afterwards. The swap writes the new build
 * under a temporary name, renames the program to .old, then renames the new file into place.
 * Passing in a failing rename stops it at a chosen step, and file permissions stop it at the
 * write.
 */
#include "swap_fixture.h"
#ifndef _WIN32
#include "../support/in_child.h"
#endif
#include "update/executable_swap.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::update {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

TEST(ExecutableSwap, NewBuildTakesTheNameWithTheModeAndTheOldOneMovesAside) {
    test::InstalledProgram program;
    // Longer than "new build", so writing over it without truncating would leave its tail in the
    // installed program.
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
        // The first rename, which moves the program aside, really happens; the second, into place,
        // is refused. The third is the rollback and must go through again, which is why the test
        // is for exactly 2.
        if (++renames == 2) {
            return std::unexpected(std::string("Access is denied."));
        }
        return rename_file(from, to);
    };
    const auto swapped = swap_executable("new build", program.executable(), second_fails);
    ASSERT_FALSE(swapped);
    EXPECT_EQ(swapped.error(), "Couldn't replace the app: Access is denied.");
    EXPECT_EQ(renames, 3);
    // The program is back under its own name with no .old left, while the written update stays
    // behind.
    EXPECT_EQ(program.files(),
              (Files{{"tovrinnotepad", "old build"}, {".tovrin-notepad-update.new", "new build"}}));
}

TEST(ExecutableSwap, AFailedMoveAsideLeavesTheProgramAsItWas) {
    test::InstalledProgram program;
    const Rename fails = [](const fs::path&, const fs::path&) -> std::expected<void, std::string> {
        return std::unexpected(std::string("busy"));
    };
    // Here the very first rename fails, so there is nothing to roll back.
    const auto swapped = swap_executable("new build", program.executable(), fails);
    ASSERT_FALSE(swapped);
    EXPECT_EQ(swapped.error(), "Couldn't replace the app: busy");
    EXPECT_EQ(program.files()["tovrinnotepad"], "old build");
}

#ifndef _WIN32

// A link planted at the new file's name would make the update write, and give the program's
// mode to, whatever it points to.
TEST(ExecutableSwap, ALinkAtTheNewFilesNameIsNotFollowed) {
    test::InstalledProgram program;
    test_support::ScratchFolder elsewhere{"tovrin-update-victim"};
    const fs::path victim = elsewhere / "victim";
    std::ofstream(victim) << "precious";
    // Differs from the program's 0755, so a mode applied through the link would be noticed.
    fs::permissions(victim, fs::perms(0600));
    fs::create_symlink(victim, program.folder() / ".tovrin-notepad-update.new");

    ASSERT_TRUE(swap_executable("new build", program.executable()));
    EXPECT_EQ(program.files(),
              (Files{{"tovrinnotepad", "new build"}, {"tovrinnotepad.old", "old build"}}));
    EXPECT_EQ(*platform::read_file(victim), "precious");
    EXPECT_EQ(fs::status(victim).permissions(), fs::perms(0600));
}

// Windows ignores a folder's read-only flag, so this is POSIX only; root may write into any
// folder, so as root the swap runs as the user nobody.
TEST(ExecutableSwap, AReadOnlyFolderFailsAtTheWriteWithNothingChanged) {
    test::InstalledProgram program;
    fs::permissions(program.folder(), fs::perms(0555));
    // Turns both outcomes into text, so an unexpected success shows up as "swapped" in the
    // comparison below.
    const auto swap = [&] {
        const auto swapped = swap_executable("new build", program.executable());
        return swapped ? std::string("swapped") : swapped.error();
    };
    const std::string error = ::geteuid() != 0 ? swap() : test_support::in_child([&] {
        return test_support::become_nobody() ? swap() : "cannot become nobody";
    });
    // Made writable again before the checks, so the folder doesn't stay read-only if one of them
    // fails.
    fs::permissions(program.folder(), fs::perms(0755));
    EXPECT_EQ(error, "Couldn't write the update: Permission denied");
    EXPECT_EQ(program.files(), (Files{{"tovrinnotepad", "old build"}}));
}

#endif

} // namespace
} // namespace tovrin::update
