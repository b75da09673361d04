#include "platform/platform.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

using testing::read_bytes;
using testing::write_bytes;

class OwnedFileWrite : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::filesystem::path target = folder / "settings.json";
    std::filesystem::path temporary = folder / "settings.tmp";
};

TEST_F(OwnedFileWrite, CreatesANewFile) {
    ASSERT_TRUE(write_owned_file(target, "{\n}", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "{\n}");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// Both the old file and a temporary left over from an earlier crash are longer than the
// new text: nothing of either may show through.
TEST_F(OwnedFileWrite, ReplacesAnExistingFileCompletely) {
    write_bytes(target, "the old contents, rather long");
    write_bytes(temporary, "leftover from a crash, longer still");
    ASSERT_TRUE(write_owned_file(target, "new", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(OwnedFileWrite, WritesAnEmptyText) {
    write_bytes(target, "something");
    ASSERT_TRUE(write_owned_file(target, "", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "");
}

TEST_F(OwnedFileWrite, WritesDirectlyWhenTheTemporaryCannotBeCreated) {
    write_bytes(target, "the old contents, rather long");
    const auto written = write_owned_file(target, "direct", folder / "missing" / "x.tmp");
    ASSERT_TRUE(written.has_value()) << written.error();
    EXPECT_EQ(read_bytes(target), "direct");
}

// A folder in the target's place defeats the rename and the direct write alike: the
// error comes back and the temporary does not stay behind.
TEST_F(OwnedFileWrite, FailureOfBothWaysIsReportedAndCleanedUp) {
    std::filesystem::create_directories(target / "inside");
    const auto written = write_owned_file(target, "text", temporary);
    ASSERT_FALSE(written.has_value());
    EXPECT_FALSE(written.error().empty());
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(OwnedFileWrite, MissingFolderGivesTheSystemsMessage) {
    const auto missing = folder / "missing";
    const auto written = write_owned_file(missing / "a.txt", "text", missing / "a.tmp");
    ASSERT_FALSE(written.has_value());
#ifdef _WIN32
    EXPECT_FALSE(written.error().empty());
#else
    EXPECT_EQ(written.error(), "No such file or directory");
#endif
}

#ifndef _WIN32

TEST_F(OwnedFileWrite, ReplacementKeepsThePermissions) {
    using std::filesystem::perms;
    write_bytes(target, "old");
    const perms restricted = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(target, restricted);
    ASSERT_TRUE(write_owned_file(target, "new", temporary).has_value());
    EXPECT_EQ(std::filesystem::status(target).permissions(), restricted);
}

#endif

} // namespace
} // namespace tovrin::platform
