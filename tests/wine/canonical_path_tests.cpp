#include "platform/platform.h"
#include "platform/win32/final_path.h"
#include "wine_test_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::wine_test {
namespace {

using platform::win32::strip_verbatim_prefix;

TEST(VerbatimPrefix, IsRemovedUnlessUncFollowsOrThePathIsTooLongWithout) {
    const std::wstring longest = L"C:\\" + std::wstring(256, L'x');
    const std::wstring too_long = longest + L"y";
    // UNC counts in either case but needs the backslash after it: UNCLE\x loses the prefix.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"\\\\?\\" + longest, longest},
        {L"\\\\?\\" + too_long, L"\\\\?\\" + too_long},
        {L"\\\\?\\C:\\x", L"C:\\x"},
        {L"\\\\?\\C:\\", L"C:\\"},
        {L"\\\\?\\UNC\\server\\share\\a.txt", L"\\\\?\\UNC\\server\\share\\a.txt"},
        {L"\\\\?\\unc\\server\\share", L"\\\\?\\unc\\server\\share"},
        {L"\\\\?\\UNCLE\\x", L"UNCLE\\x"},
        {L"C:\\plain", L"C:\\plain"},
        {L"\\\\server\\share", L"\\\\server\\share"},
        {L"\\\\.\\C:\\x", L"\\\\.\\C:\\x"},
        {L"", L""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(strip_verbatim_prefix(input), expected);
    }
}

TEST(CanonicalPath, ResolvesDotsToTheFinalNameWithoutPrefix) {
    wine_test::TempFolder scratch;
    std::filesystem::create_directory(scratch.path() / "sub");
    std::ofstream(scratch.path() / "a.txt") << "x";

    const auto direct = platform::canonical_path(scratch.path() / "a.txt");
    ASSERT_TRUE(direct) << direct.error();
    EXPECT_TRUE(direct->is_absolute());
    EXPECT_FALSE(direct->native().starts_with(L"\\\\?\\")) << direct->native();
    EXPECT_EQ(direct->filename(), "a.txt");

    // sub exists, so the dots climb out of a real folder.
    const auto dotted = platform::canonical_path(scratch.path() / "sub" / ".." / "a.txt");
    ASSERT_TRUE(dotted) << dotted.error();
    EXPECT_EQ(*dotted, *direct);

    const auto folder = platform::canonical_path(scratch.path() / "sub");
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(folder->parent_path(), direct->parent_path());
}

TEST(CanonicalPath, FailsWithTheSystemMessageForAMissingFile) {
    wine_test::TempFolder scratch;
    const auto missing = platform::canonical_path(scratch.path() / "missing.txt");
    ASSERT_FALSE(missing);
    EXPECT_FALSE(missing.error().empty());
    EXPECT_NE(missing.error().back(), '\n');
}

} // namespace
} // namespace tovrin::wine_test
