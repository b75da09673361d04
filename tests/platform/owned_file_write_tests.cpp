#include "platform/platform.h"
#include "test_support.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tovrin::platform {
namespace {

using testing::names_in;
using testing::read_bytes;
using testing::write_bytes;

bool is_link(const std::filesystem::path& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    return std::filesystem::is_symlink(path);
#endif
}

// Windows lets only some users make symbolic links, and libstdc++ there makes none at all;
// Wine's CreateSymbolicLinkW reports success and makes nothing.
bool make_symlink(const std::filesystem::path& points_to, const std::filesystem::path& link) {
#ifdef _WIN32
    return CreateSymbolicLinkW(link.c_str(), points_to.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           is_link(link);
#else
    std::error_code error;
    std::filesystem::create_symlink(points_to, link, error);
    return !error;
#endif
}

class OwnedFileWrite : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::filesystem::path target = folder / "settings.json";
    std::filesystem::path temporary = folder / "settings.tmp";
};

TEST_F(OwnedFileWrite, CreatesANewFile) {
    ASSERT_TRUE(write_owned_file(target, "{\n}", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "{\n}");
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"settings.json"});
}

TEST_F(OwnedFileWrite, WritesAnEmptyText) {
    write_bytes(target, "something");
    ASSERT_TRUE(write_owned_file(target, "", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "");
}

// Holds a file open as a write in progress holds its temporary: locked on POSIX, open on
// Windows (sharing only reading, so the test can look at it).
class HeldLikeARunningWrite {
public:
    explicit HeldLikeARunningWrite(const std::filesystem::path& path) {
#ifdef _WIN32
        handle_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
#else
        std::filesystem::permissions(path, std::filesystem::perms(0600));
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
#endif
    }
    HeldLikeARunningWrite(const HeldLikeARunningWrite&) = delete;
    HeldLikeARunningWrite& operator=(const HeldLikeARunningWrite&) = delete;
    ~HeldLikeARunningWrite() {
#ifdef _WIN32
        CloseHandle(handle_);
#else
        ::close(fd_);
#endif
    }

private:
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
};

// A temporary that another write in progress holds is neither truncated nor removed, and
// does not block the write; once no write holds it, it is a crash's leftover, and the next
// write removes it. Nothing of it or of the longer old contents shows through.
TEST_F(OwnedFileWrite, LeavesATemporaryInUseAloneAndRemovesItOnceItIsLeftOver) {
    write_bytes(target, "the old contents, rather long");
    write_bytes(temporary, "being written, longer still");
    {
        const HeldLikeARunningWrite held(temporary);
        for (const std::string text : {"new", "newer"}) {
            ASSERT_TRUE(write_owned_file(target, text, temporary).has_value());
            EXPECT_EQ(read_bytes(target), text);
        }
        EXPECT_EQ(read_bytes(temporary), "being written, longer still");
        EXPECT_EQ(names_in(folder.path()),
                  (std::set<std::string>{"settings.json", "settings.tmp"}));
    }
    ASSERT_TRUE(write_owned_file(target, "newest", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "newest");
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"settings.json"});
}

// A link planted at the temporary's name must not make the write land where it points.
TEST_F(OwnedFileWrite, DoesNotWriteThroughALinkAtTheTemporarysName) {
    const auto victim = folder / "victim.txt";
    write_bytes(victim, "precious");
    if (!make_symlink(victim, temporary)) {
        GTEST_SKIP() << "no symbolic links here";
    }
    ASSERT_TRUE(write_owned_file(target, "new", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(read_bytes(victim), "precious");
    EXPECT_TRUE(is_link(temporary));
}

// A rename would give the one name a new file and leave the other with the old contents.
TEST_F(OwnedFileWrite, EveryHardLinkShowsTheNewContents) {
    const auto other_name = folder / "other-name.json";
    write_bytes(target, "the old contents, rather long");
    std::filesystem::create_hard_link(target, other_name);
    ASSERT_TRUE(write_owned_file(target, "new", temporary).has_value());
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(read_bytes(other_name), "new");
    EXPECT_TRUE(std::filesystem::equivalent(target, other_name));
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"other-name.json", "settings.json"}));
}

// The link stays a link and the file it points to, in another folder, gets the contents;
// the temporary is made beside that file, so the rename stays within its folder.
TEST_F(OwnedFileWrite, WritesThroughALinkedTargetToTheFileItself) {
    const auto elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    write_bytes(elsewhere / "real.json", "old");
    if (!make_symlink(elsewhere / "real.json", folder / "hop") ||
        !make_symlink(folder / "hop", target)) {
        GTEST_SKIP() << "no symbolic links here";
    }

    ASSERT_TRUE(write_owned_file(target, "new", temporary).has_value());
    EXPECT_TRUE(is_link(target));
    EXPECT_TRUE(is_link(folder / "hop"));
    EXPECT_EQ(read_bytes(elsewhere / "real.json"), "new");
    EXPECT_EQ(names_in(elsewhere), std::set<std::string>{"real.json"});
    EXPECT_EQ(names_in(folder.path()),
              (std::set<std::string>{"elsewhere", "hop", "settings.json"}));
}

#ifndef _WIN32
// Windows finds a link's final path only through the file it points to.
TEST_F(OwnedFileWrite, ALinkToNothingYetGetsTheFileItPointsTo) {
    const auto elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::create_symlink(elsewhere / "not-yet.json", target);
    ASSERT_TRUE(write_owned_file(target, "made", temporary).has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(read_bytes(elsewhere / "not-yet.json"), "made");
    EXPECT_EQ(names_in(elsewhere), std::set<std::string>{"not-yet.json"});
}
#endif

TEST_F(OwnedFileWrite, WritesDirectlyWhenTheTemporaryCannotBeCreated) {
    write_bytes(target, "the old contents, rather long");
    const auto written = write_owned_file(target, "direct", folder / "missing" / "x.tmp");
    ASSERT_TRUE(written.has_value()) << written.error();
    EXPECT_EQ(read_bytes(target), "direct");
}

// Every way of writing takes the bytes stretch by stretch, with more pieces to a stretch than
// one system call takes, starts each pass from the first byte (here the source was read to
// its end before), and cuts off the longer old contents. The big file is more than the
// writer's block buffer holds, in pieces that straddle its blocks, and ends inside a block.
TEST_F(OwnedFileWrite, WritesASourceInStretchesEveryWay) {
    struct Way {
        const char* name;
        bool hard_link;
        bool temporary_possible;
    };
    struct Size {
        std::size_t bytes;
        std::size_t piece_size;
    };
    const auto other_name = folder / "other-name.json";
    for (const Size size : {Size{100000, 7}, Size{(std::size_t{17} << 20) + 4097, 40009}}) {
        const std::string bytes = testing::patterned_bytes(size.bytes);
        for (const Way way :
             {Way{"replacement", false, true}, Way{"in place, hard-linked", true, true},
              Way{"in place, no temporary", false, false}}) {
            SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(size.bytes) + " bytes");
            write_bytes(target, std::string(size.bytes + 50000, 'o'));
            if (way.hard_link) {
                std::filesystem::create_hard_link(target, other_name);
            }
            testing::PiecewiseSource source(bytes, size.piece_size, 3000);
            while (!source.next().empty()) {
            }
            const auto written = write_owned_file(
                target, source, way.temporary_possible ? temporary : folder / "missing" / "x.tmp");
            ASSERT_TRUE(written.has_value()) << written.error();
            EXPECT_EQ(read_bytes(target), bytes);
            if (way.hard_link) {
                EXPECT_EQ(read_bytes(other_name), bytes);
                std::filesystem::remove(other_name);
            }
            EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"settings.json"});
        }
    }
}

// A folder in the target's place defeats every way of writing: the error comes back, and
// the folder and its contents stay as they were.
TEST_F(OwnedFileWrite, RefusesAFolderTarget) {
    std::filesystem::create_directories(target);
    write_bytes(target / "inside.txt", "kept");
    const auto written = write_owned_file(target, "text", temporary);
    ASSERT_FALSE(written.has_value());
    // The system's message as one line, as the notice shows it.
    EXPECT_FALSE(written.error().empty());
    EXPECT_NE(written.error().back(), '\n') << written.error();
    EXPECT_NE(written.error().back(), '\r') << written.error();
    EXPECT_EQ(read_bytes(target / "inside.txt"), "kept");
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"settings.json"});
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

} // namespace
} // namespace tovrin::platform
