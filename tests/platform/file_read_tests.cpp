/*
 * Checks that read_file returns a file's bytes unaltered, counts them on request, and gives an
 * error text for what it cannot or will not read. The fixture gives each test a temporary folder
 * of its own.
 */
#include "platform/platform.h"
#include "test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

class FileRead : public ::testing::Test {
protected:
    testing::TempFolder folder;
};

// NUL, CR LF and Ctrl+Z are what a text-mode read would change or stop at.
TEST_F(FileRead, ReturnsTheExactBytes) {
    using namespace std::string_literals;
    // The s suffix makes a string of the literal's full length; built from a plain pointer, it
    // would end at the NUL.
    const std::string bytes = "line\r\nnul\0here\x1Atail\xFF\xFE"s;
    testing::write_bytes(folder / "binary.txt", bytes);
    EXPECT_EQ(read_file(folder / "binary.txt"), bytes);
}

TEST_F(FileRead, ReadsEmptyAndLargeFiles) {
    // An empty file is a successful read of no bytes, not an error.
    testing::write_bytes(folder / "empty.txt", "");
    EXPECT_EQ(read_file(folder / "empty.txt"), "");

    std::string large;
    large.reserve(9 << 20);
    // Numbered lines make a part that is lost, doubled or out of place show up in the comparison,
    // which one repeated byte would not.
    for (int i = 0; large.size() < (9U << 20); ++i) {
        large += "line " + std::to_string(i) + "\n";
    }
    testing::write_bytes(folder / "large.txt", large);
    const auto read = read_file(folder / "large.txt");
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(read->size(), large.size());
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both 9 MiB strings on a failure.
    EXPECT_TRUE(*read == large);
}

// One stretch, and several parts whose ends fall between stretches.
TEST_F(FileRead, ProgressCountsEveryByteRead) {
    // The larger size is 9437184 + 123 = 9437307 bytes, so the last part is an uneven one.
    for (const std::size_t size : {std::size_t{1}, std::size_t{(9 << 20) + 123}}) {
        SCOPED_TRACE(size);
        const std::string bytes(size, 'x');
        testing::write_bytes(folder / "counted.txt", bytes);
        ReadProgress progress{0};
        const auto read = read_file(folder / "counted.txt", &progress);
        ASSERT_TRUE(read.has_value()) << read.error();
        EXPECT_TRUE(*read == bytes);
        EXPECT_EQ(progress.load(), size);
    }
}

TEST_F(FileRead, MissingFileGivesTheSystemsMessage) {
    const auto read = read_file(folder / "missing.txt");
    ASSERT_FALSE(read.has_value());
#ifdef _WIN32
    EXPECT_FALSE(read.error().empty());
#else
    EXPECT_EQ(read.error(), "No such file or directory");
#endif
}

// POSIX systems let a folder be opened for reading, so a successful open alone does not prove that
// there is a file to read.
TEST_F(FileRead, FolderIsAnError) {
    const auto read = read_file(folder.path());
    ASSERT_FALSE(read.has_value());
    EXPECT_FALSE(read.error().empty());
}

#ifndef _WIN32
// A device never ends and a FIFO would block: both are refused at once instead of hanging or
// filling memory.
TEST_F(FileRead, DevicesAndFifosAreRefused) {
    // /dev/null would read as an empty file, so its refusal shows that the kind of file decides,
    // not what it delivers.
    for (const char* device : {"/dev/zero", "/dev/null"}) {
        const auto read = read_file(device);
        ASSERT_FALSE(read.has_value()) << device;
        EXPECT_EQ(read.error(), "Not a regular file") << device;
    }
    const std::filesystem::path fifo = folder / "fifo";
    // The single quotes keep the path one word for the shell. No writer ever opens this FIFO, so
    // an ordinary open for reading would wait forever.
    ASSERT_EQ(std::system(("mkfifo '" + fifo.string() + "'").c_str()), 0);
    const auto read = read_file(fifo);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), "Not a regular file");
}
#endif

} // namespace
} // namespace tovrin::platform
