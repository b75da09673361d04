/*
 * Checks that canonical_path gives one absolute name for a file however it is spelled, and that
 * last_write_time gives a value that changes when the file does. The fixture makes a fresh folder
 * with one file for each test, so tests may change times and contents freely.
 */
#include "platform/platform.h"
#include "test_support.h"

#include <chrono>
#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

class FileMetadata : public ::testing::Test {
protected:
    FileMetadata() {
        // The subfolder has to exist, because a path through "sub/.." is resolved by way of it.
        std::filesystem::create_directories(folder / "sub");
        testing::write_bytes(file, "text");
    }
    // Declared before file, whose initial value is built from it.
    testing::TempFolder folder;
    std::filesystem::path file = folder / "file.txt";
};

TEST_F(FileMetadata, CanonicalPathIsAbsoluteAndTheSameForEverySpelling) {
    const auto direct = canonical_path(file);
    const auto roundabout = canonical_path(folder / "sub" / ".." / "." / "file.txt");
    ASSERT_TRUE(direct.has_value()) << direct.error();
    ASSERT_TRUE(roundabout.has_value()) << roundabout.error();
    EXPECT_TRUE(direct->is_absolute());
    EXPECT_EQ(*direct, *roundabout);
    EXPECT_EQ(direct->filename(), "file.txt");
    EXPECT_EQ(direct->native().find(std::filesystem::path("..").native()),
              std::filesystem::path::string_type::npos);
}

TEST_F(FileMetadata, CanonicalPathOfAMissingFileGivesTheSystemsMessage) {
    const auto canonical = canonical_path(folder / "missing.txt");
    ASSERT_FALSE(canonical.has_value());
#ifdef _WIN32
    EXPECT_FALSE(canonical.error().empty());
#else
    EXPECT_EQ(canonical.error(), "No such file or directory");
#endif
}

#ifndef _WIN32

TEST_F(FileMetadata, CanonicalPathResolvesSymbolicLinks) {
    std::filesystem::create_symlink(file, folder / "link.txt");
    EXPECT_EQ(canonical_path(folder / "link.txt"), canonical_path(file));
}

#endif

TEST_F(FileMetadata, WriteTimeIsStableUntilTheFileChanges) {
    using namespace std::chrono_literals;
    // A hundred days back, so that the save at the end, stamped with the current time, cannot
    // happen to land on the same value.
    const auto past = std::filesystem::last_write_time(file) - 24h * 100;
    std::filesystem::last_write_time(file, past);

    const auto before = platform::last_write_time(file);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(platform::last_write_time(file), before);

    std::filesystem::last_write_time(file, past + 1s);
    EXPECT_NE(platform::last_write_time(file), before);
#ifndef _WIN32
    // MinGW's std::filesystem sets whole seconds only (through _wutime).
    std::filesystem::last_write_time(file, past + 1ms); // two saves within one second
    EXPECT_NE(platform::last_write_time(file), before);
#endif
    std::filesystem::last_write_time(file, past);
    // Putting the old time back gives the old value again: it depends on the file's time, not on
    // how often the file was touched.
    EXPECT_EQ(platform::last_write_time(file), before);

    // A real save through the program's own writing function has to show as a change too.
    ASSERT_TRUE(write_owned_file(file, "new text", folder / "file.tmp").has_value());
    EXPECT_NE(platform::last_write_time(file), before);
}

TEST_F(FileMetadata, WriteTimeOfAMissingFileIsNothing) {
    EXPECT_EQ(platform::last_write_time(folder / "missing.txt"), std::nullopt);
}

} // namespace
} // namespace tovrin::platform
