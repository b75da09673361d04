// Owned-file writes in what only a POSIX system lets a test arrange: a disk that fills up
// midway, another user's files and folders, owners and set-ID bits, a FIFO. Whatever changes
// the process itself (limits, mounts, the user) happens in a child (in_child).

#include "../support/in_child.h"
#include "platform/platform.h"
#include "platform/posix/unique_fd.h"
#include "test_support.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovrin::platform {
namespace {

using testing::names_in;
using testing::read_bytes;
using testing::write_bytes;

using test_support::in_child;

using posix::UniqueFd;
using test_support::unavailable;

// --- A disk without room ------------------------------------------------------------------

// The situation of the report that found the fault: a 17 000-byte file saved with 100 000
// bytes where 64 KiB is all there is.
constexpr std::size_t old_size = 17000;
constexpr std::size_t new_size = 100000;
constexpr std::size_t room = 64 * 1024;

// A file-size limit stands in for a full disk: writes past it fail with EFBIG.
std::string with_file_size_limit(const std::function<std::string()>& body) {
    return in_child([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return std::string(unavailable) + "setrlimit";
        }
        return body();
    });
}

// A real small disk: a tmpfs on `folder`, in a mount namespace of the child's own, so it
// goes when the child ends. Only root may make one.
std::string on_small_tmpfs(const std::filesystem::path& folder,
                           const std::function<std::string()>& body) {
    return in_child([&] {
        const std::string size = "size=" + std::to_string(room);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            return std::string(unavailable) + "no private tmpfs";
        }
        return body();
    });
}

struct Shape {
    const char* name;
    bool hard_link;
    bool through_symlink;
};

// Builds the file in its shape, saves the new bytes and says what is not as it was. The bytes
// come in one piece, or in many as a document's save gives them.
std::string save_without_room(const std::filesystem::path& folder, const Shape& shape,
                              bool piecewise, const std::string& expected_error) {
    const auto file = folder / "notes.txt";
    const auto other_name = folder / "other-name.txt";
    const std::string old(old_size, 'o');
    write_bytes(file, old);
    if (shape.hard_link) {
        std::filesystem::create_hard_link(file, other_name);
    }
    const auto target = shape.through_symlink ? folder / "link.txt" : file;
    if (shape.through_symlink) {
        std::filesystem::create_symlink(file, target);
    }
    const auto before = names_in(folder);

    const std::string bytes = testing::patterned_bytes(new_size);
    ViewSource whole(bytes);
    testing::PiecewiseSource pieces(bytes, 1000, 7);
    const auto written =
        write_owned_file(target, piecewise ? static_cast<ByteSource&>(pieces) : whole,
                         folder / (target.filename().string() + ".tovrin-tmp"));
    std::string problems;
    if (written) {
        problems += "reported as saved; ";
    } else if (written.error() != expected_error) {
        problems += "error \"" + written.error() + "\"; ";
    }
    if (const std::string now = read_bytes(file); now != old) {
        problems += "the file changed to " + std::to_string(now.size()) + " bytes; ";
    }
    if (shape.hard_link &&
        (read_bytes(other_name) != old || !std::filesystem::equivalent(file, other_name))) {
        problems += "the other name changed; ";
    }
    if (shape.through_symlink && !std::filesystem::is_symlink(target)) {
        problems += "the link is gone; ";
    }
    if (names_in(folder) != before) {
        problems += "files were left behind; ";
    }
    return problems;
}

constexpr std::array shapes{
    Shape{"plain", false, false},
    Shape{"hard-linked", true, false},
    Shape{"through a symlink", false, true},
};

// No other way of writing gets further than the write that ran out of room: the error is
// reported and the file stays as it was, whichever way it was being written.
TEST(OwnedFileWriteWithoutRoom, ReportsTheErrorAndLeavesTheFileAsItWas) {
    for (const Shape& shape : shapes) {
        for (const bool piecewise : {false, true}) {
            SCOPED_TRACE(::testing::Message() << shape.name << (piecewise ? ", in pieces" : ""));
            testing::TempFolder folder;
            EXPECT_EQ(with_file_size_limit([&] {
                          return save_without_room(folder.path(), shape, piecewise,
                                                   "File too large");
                      }),
                      "");
        }
    }
}

TEST(OwnedFileWriteWithoutRoom, OnARealFullDiskToo) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can mount a small disk";
    }
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        testing::TempFolder folder;
        const std::string report = on_small_tmpfs(folder.path(), [&] {
            return save_without_room(folder.path(), shape, true, "No space left on device");
        });
        if (report.starts_with(unavailable)) {
            GTEST_SKIP() << report;
        }
        EXPECT_EQ(report, "");
    }
}

// --- Owners, permissions and other users ------------------------------------------------

constexpr uid_t nobody = test_support::nobody_user;
constexpr gid_t nogroup = test_support::nobody_group;
constexpr mode_t permission_bits = 07777;

struct stat stat_of(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

void set_owner_and_mode(const std::filesystem::path& path, uid_t owner, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), owner, owner == 0 ? 0 : nogroup), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Writes as the user nobody; the error text, or nothing when the write succeeded.
std::string write_as_nobody(const std::filesystem::path& target, std::string_view bytes) {
    return in_child([&] {
        if (!test_support::become_nobody()) {
            return std::string(unavailable) + "cannot become nobody";
        }
        auto temporary = target;
        temporary += ".tovrin-tmp";
        const auto written = write_owned_file(target, bytes, temporary);
        return written ? std::string() : written.error();
    });
}

class OwnedFileWriteAsAnotherUser : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can hand files to another user";
        }
        set_owner_and_mode(folder.path(), 0, 0755); // whatever the umask, nobody may enter
        std::filesystem::create_directory(shared);
    }

    testing::TempFolder folder;
    std::filesystem::path shared = folder / "shared";
    std::filesystem::path target = shared / "notes.txt";
};

// In a sticky folder nobody may rename over root's file, but may write it: the bytes go in
// place and the file stays root's.
TEST_F(OwnedFileWriteAsAnotherUser, WritesInPlaceWhereTheFolderForbidsTheRename) {
    set_owner_and_mode(shared, 0, 01777);
    write_bytes(target, "the old contents, rather long");
    set_owner_and_mode(target, 0, 0666);
    const ino_t inode = stat_of(target).st_ino;

    EXPECT_EQ(write_as_nobody(target, "new"), "");
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(stat_of(target).st_ino, inode);
    EXPECT_EQ(stat_of(target).st_uid, 0u);
    EXPECT_EQ(names_in(shared), std::set<std::string>{"notes.txt"});
}

// A file nobody may not write is not replaced by a rename either, even where the folder
// would allow one.
TEST_F(OwnedFileWriteAsAnotherUser, ARefusedWriteLeavesTheFileAsItWas) {
    for (const mode_t folder_mode : {mode_t{0777}, mode_t{0755}}) {
        SCOPED_TRACE(folder_mode);
        set_owner_and_mode(shared, 0, folder_mode);
        write_bytes(target, "old");
        set_owner_and_mode(target, 0, 0644);

        EXPECT_EQ(write_as_nobody(target, "new"), "Permission denied");
        EXPECT_EQ(read_bytes(target), "old");
        EXPECT_EQ(names_in(shared), std::set<std::string>{"notes.txt"});
    }
}

struct SetIdCase {
    const char* name;
    uid_t owner;
    mode_t mode;
    bool hard_link;
    uid_t owner_after;
    mode_t mode_after;
};

// Set-ID bits keep lending the rights of the owner they were set for. The system drops them
// when a process without the privilege writes the file, in place or as the replacement, and
// an owner gets them back; root's file, which nobody cannot give a replacement, is written in
// place, stays root's and loses the bit that nobody's write cleared.
TEST_F(OwnedFileWriteAsAnotherUser, SetIdBitsStayOnlyWithTheirOwner) {
    set_owner_and_mode(shared, 0, 0777);
    const std::array cases{
        SetIdCase{"own file, replaced", nobody, 04755, false, nobody, 04755},
        SetIdCase{"own file, in place", nobody, 04755, true, nobody, 04755},
        SetIdCase{"root's file, in place", 0, 04666, false, 0, 0666},
    };
    for (const SetIdCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = shared / c.name;
        write_bytes(file, "old");
        set_owner_and_mode(file, c.owner, c.mode);
        if (c.hard_link) {
            std::filesystem::create_hard_link(file, shared / (std::string(c.name) + " (link)"));
        }
        EXPECT_EQ(write_as_nobody(file, "new"), "");
        EXPECT_EQ(read_bytes(file), "new");
        EXPECT_EQ(stat_of(file).st_uid, c.owner_after);
        EXPECT_EQ(stat_of(file).st_mode & permission_bits, c.mode_after);
    }
}

TEST(OwnedFileWriteOnPosix, ReplacementKeepsPermissionsAndWherePossibleOwnerAndSpecialBits) {
    testing::TempFolder folder;
    const auto target = folder / "notes.txt";
    write_bytes(target, "old");
    const bool root = ::geteuid() == 0;
    const mode_t mode = root ? 07750 : 0640;
    if (root) {
        set_owner_and_mode(target, nobody, mode);
    } else {
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    }
    const struct stat before = stat_of(target);

    ASSERT_TRUE(write_owned_file(target, "new", folder / "notes.tmp").has_value());
    const struct stat after = stat_of(target);
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename";
    EXPECT_EQ(after.st_mode & permission_bits, mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// The report's case: a group-writable file of another user, saved by a member of the group.
// A replacement would be the saver's, and the owner could no longer write the file; the
// bytes go in place and the file stays as it was but for them.
TEST_F(OwnedFileWriteAsAnotherUser, AFileWhoseOwnerCannotBeKeptIsWrittenInPlace) {
    set_owner_and_mode(shared, 0, 0777);
    write_bytes(target, "the old contents, rather long");
    ASSERT_EQ(::chown(target.c_str(), 0, nogroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
    const ino_t inode = stat_of(target).st_ino;

    EXPECT_EQ(write_as_nobody(target, "new"), "");
    const struct stat after = stat_of(target);
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, nogroup);
    EXPECT_EQ(after.st_mode & permission_bits, 0660u);
    EXPECT_EQ(names_in(shared), std::set<std::string>{"notes.txt"});
}

// Whichever way the file is written, what it held before does not widen it.
TEST(OwnedFileWriteOnPosix, OwnerOnlyNarrowsTheFileEveryWayItIsWritten) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        testing::TempFolder folder;
        const auto file = folder / "notes.txt";
        write_bytes(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        if (shape.hard_link) {
            std::filesystem::create_hard_link(file, folder / "other-name.txt");
        }
        const auto target = shape.through_symlink ? folder / "link.txt" : file;
        if (shape.through_symlink) {
            std::filesystem::create_symlink(file, target);
        }
        ASSERT_TRUE(write_owned_file(target, "secret", folder / "notes.tmp", {.owner_only = true}));
        EXPECT_EQ(read_bytes(file), "secret");
        EXPECT_EQ(stat_of(file).st_mode & permission_bits, 0600u);
    }
    testing::TempFolder folder;
    ASSERT_TRUE(
        write_owned_file(folder / "new.txt", "secret", folder / "new.tmp", {.owner_only = true}));
    EXPECT_EQ(stat_of(folder / "new.txt").st_mode & permission_bits, 0600u);
}

// --- What a crash leaves at the temporary's name ------------------------------------------

// A lock like the one a write in progress holds on its temporary.
UniqueFd hold_like_a_running_write(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(::flock(fd.get(), LOCK_EX | LOCK_NB), 0) << path;
    return fd;
}

struct LeftoverCase {
    const char* name;
    mode_t mode;
    bool held;
    bool link;
    bool removed;
};

// A temporary of this program's (the owner's mode it keeps until its bytes are in) that no
// write holds is removed and its name used again; anything else there is left alone.
TEST(OwnedFileWriteOnPosix, RemovesOnlyATemporaryACrashLeftBehind) {
    const std::array cases{
        LeftoverCase{"left by a crash", 0600, false, false, true},
        LeftoverCase{"held by a write in progress", 0600, true, false, false},
        LeftoverCase{"someone's own file", 0644, false, false, false},
        LeftoverCase{"a link to a file like a temporary", 0600, false, true, false},
    };
    for (const LeftoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const auto target = folder / "notes.txt";
        const auto temporary = folder / "notes.tovrin-tmp";
        const auto leftover = c.link ? folder / "elsewhere" : temporary;
        write_bytes(target, "old");
        write_bytes(leftover, "partial");
        ASSERT_EQ(::chmod(leftover.c_str(), c.mode), 0);
        if (c.link) {
            std::filesystem::create_symlink(leftover, temporary);
        }
        const UniqueFd hold = c.held ? hold_like_a_running_write(temporary) : UniqueFd();

        ASSERT_TRUE(write_owned_file(target, "new", temporary));
        EXPECT_EQ(read_bytes(target), "new");
        std::set<std::string> expected{"notes.txt"};
        if (!c.removed) {
            expected.insert("notes.tovrin-tmp");
            EXPECT_EQ(read_bytes(leftover), "partial");
        }
        if (c.link) {
            expected.insert("elsewhere");
        }
        EXPECT_EQ(names_in(folder.path()), expected);
    }
}

TEST_F(OwnedFileWriteAsAnotherUser, LeavesAnotherUsersFileAtTheTemporarysName) {
    set_owner_and_mode(shared, 0, 0777);
    write_bytes(target, "old");
    set_owner_and_mode(target, nobody, 0644);
    const auto temporary = shared / "notes.txt.tovrin-tmp";
    write_bytes(temporary, "someone else's");
    set_owner_and_mode(temporary, 0, 0600);

    EXPECT_EQ(write_as_nobody(target, "new"), "");
    EXPECT_EQ(read_bytes(target), "new");
    EXPECT_EQ(read_bytes(temporary), "someone else's");
}

// The real thing: a write killed midway, again and again, leaves one partial copy at most,
// and the next write that finishes leaves none.
TEST(OwnedFileWriteOnPosix, WritesKilledMidwayLeaveOneTemporaryAtMost) {
    testing::TempFolder folder;
    const auto target = folder / "big.txt";
    const auto temporary = folder / "big.txt.tovrin-tmp";
    write_bytes(target, "old");
    constexpr std::size_t big = std::size_t{1} << 30;
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            (void)write_owned_file(target, std::string(big, 'n'), temporary);
            ::_exit(0);
        }
        bool partial = false;
        for (int wait = 0; wait < 20000 && !partial; ++wait) {
            std::error_code ignored;
            partial = std::filesystem::file_size(temporary, ignored) > 0 && !ignored;
            if (!partial) {
                ::usleep(500);
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(partial) << "the write was not caught midway";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the kill";
        EXPECT_EQ(read_bytes(target), "old");
        EXPECT_EQ(names_in(folder.path()),
                  (std::set<std::string>{"big.txt", "big.txt.tovrin-tmp"}));
    }
    ASSERT_TRUE(write_owned_file(target, "new", temporary));
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"big.txt"});
}

// A FIFO would block the write or be replaced by a plain file.
TEST(OwnedFileWriteOnPosix, RefusesATargetThatIsNoPlainFile) {
    testing::TempFolder folder;
    const auto fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto written = write_owned_file(fifo, "text", folder / "pipe.tmp");
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error(), "Not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"pipe"});
}

} // namespace
} // namespace tovrin::platform
