#include "platform/platform.h"
#include "wine_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <windows.h>

namespace tovrin::wine_test {
namespace {

using wine_test::read_all;
using wine_test::TempFolder;

void write_plain(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool os_message_shape(const std::string& text) {
    return !text.empty() && text.back() != '\n' && text.back() != '\r';
}

TEST(ReadFile, ReadsBinaryBytesAndReportsTheSystemMessage) {
    TempFolder scratch;
    const std::string bytes = std::string("a\r\nb\0c\x1A", 7) + std::string(70000, 'z');
    write_plain(scratch.path() / "data.bin", bytes);
    EXPECT_EQ(platform::read_file(scratch.path() / "data.bin"), bytes);

    const auto missing = platform::read_file(scratch.path() / "missing.txt");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(os_message_shape(missing.error())) << missing.error();
}

TEST(OwnedFileWrite, ReplacesAnExistingFileThroughTheTemporary) {
    TempFolder scratch;
    const auto target = scratch.path() / "settings.json";
    const auto temporary = scratch.path() / "settings.tmp";
    write_plain(target, "old contents that are longer than the new ones");

    ASSERT_TRUE(platform::write_owned_file(target, "{\n}\n", temporary));
    EXPECT_EQ(read_all(target), "{\n}\n");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// A folder holding the temporary's name is neither opened nor removed; the write takes the
// next free name.
TEST(OwnedFileWrite, LeavesAFolderInTheTemporarysPlaceAlone) {
    TempFolder scratch;
    const auto target = scratch.path() / "a.txt";
    const auto temporary = scratch.path() / "a.tmp";
    std::filesystem::create_directory(temporary);

    ASSERT_TRUE(platform::write_owned_file(target, "new", temporary));
    EXPECT_EQ(read_all(target), "new");
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
    EXPECT_EQ(platform::testing::names_in(scratch.path()),
              (std::set<std::string>{"a.tmp", "a.txt"}));
}

// Another program holds the file open without letting it be deleted, so ReplaceFileW cannot
// take it away; it does let it be written, and the bytes go into the file itself.
TEST(OwnedFileWrite, WritesInPlaceWhileAnotherProgramHoldsTheFile) {
    TempFolder scratch;
    const auto target = scratch.path() / "a.txt";
    write_plain(target, "old contents that are longer than the new ones");
    const HANDLE held =
        CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const auto written = platform::write_owned_file(target, "new", scratch.path() / "a.tmp");
    CloseHandle(held);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(read_all(target), "new");
    // Wine's ReplaceFileW reserves a name (rfXXXX.tmp) to move the file aside and leaves
    // that empty file behind when the move fails; any other name would be ours.
    std::set<std::string> names = platform::testing::names_in(scratch.path());
    std::erase_if(names, [](const std::string& name) {
        return name.starts_with("rf") && name.ends_with(".tmp");
    });
    EXPECT_EQ(names, std::set<std::string>{"a.txt"});
}

TEST(OwnedFileWrite, ReportsTheDirectWriteErrorWhenBothWaysFail) {
    TempFolder scratch;
    const auto folder = scratch.path() / "no-folder";
    const auto written = platform::write_owned_file(folder / "a.txt", "x", folder / "a.tmp");
    ASSERT_FALSE(written);
    EXPECT_TRUE(os_message_shape(written.error())) << written.error();
}

bool running_under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// ReplaceFileW gives the new bytes the replaced file's identity, attributes included: a
// hidden file stays hidden after a save.
TEST(OwnedFileWrite, KeepsTheTargetsAttributes) {
    if (running_under_wine()) {
        // Wine 8's ReplaceFileW moves the target aside, deletes it and renames the
        // replacement into its place, so nothing of the old file's attributes is carried.
        GTEST_SKIP() << "Wine's ReplaceFileW does not carry attributes over";
    }
    TempFolder scratch;
    const auto target = scratch.path() / "a.txt";
    write_plain(target, "old");
    const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), attributes));

    const auto written = platform::write_owned_file(target, "new", scratch.path() / "a.tmp");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(read_all(target), "new");
    EXPECT_EQ(GetFileAttributesW(target.c_str()), attributes);
}

TEST(LastWriteTime, StaysEqualWhenUntouchedAndChangesOnRewrite) {
    TempFolder scratch;
    const auto file = scratch.path() / "a.txt";
    write_plain(file, "one");
    const auto first = platform::last_write_time(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(platform::last_write_time(file), first);
    (void)platform::read_file(file);
    EXPECT_EQ(platform::last_write_time(file), first);

    ASSERT_TRUE(platform::write_owned_file(file, "two", scratch.path() / "a.tmp"));
    const auto second = platform::last_write_time(file);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

TEST(LastWriteTime, CountsFromTheUnixEpoch) {
    TempFolder scratch;
    const auto file = scratch.path() / "a.txt";
    write_plain(file, "x");
    const auto stamp = platform::last_write_time(file);
    ASSERT_TRUE(stamp);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    EXPECT_LE(std::abs(stamp->seconds - now), 600);
    EXPECT_GE(stamp->nanoseconds, 0);
    EXPECT_LT(stamp->nanoseconds, 1000000000);
}

TEST(LastWriteTime, IsNothingForAMissingFile) {
    TempFolder scratch;
    EXPECT_EQ(platform::last_write_time(scratch.path() / "missing.txt"), std::nullopt);
}

} // namespace
} // namespace tovrin::wine_test
