/*
 * Drives install_update with fetch functions that answer from memory, so the choice of build, the
 * digest check and the swap are tested without a network. The digest is the gate between download
 * and disk: the tests pair a fixed body, "new build", with a right or wrong digest and then look
 * at the program's folder. Errors from the fetch or from the program's path must come through
 * unchanged.
 */
#include "platform/sha256.h"
#include "swap_fixture.h"
#include "update/download.h"

#include <gtest/gtest.h>

namespace tovrin::update {
namespace {

using Files = std::map<std::string, std::string>;

// Both systems get the same asset, so a test that does not care about the choice of build works on
// either.
Info info_with_digest(std::string digest) {
    const Asset asset{"releases/2.0.0/build", std::move(digest)};
    return {"2.0.0", "", asset, asset};
}

TEST(InstallUpdate, FetchesThisSystemsBuildFromTheSiteAndSwapsItIn) {
    test::InstalledProgram program;
    std::string asked;
    const Fetch fetch = [&](std::string_view address) -> std::expected<std::string, std::string> {
        asked = address;
        return "new build";
    };
    Info info = info_with_digest(*platform::sha256_hex("new build"));
    // The other system's build is never fetched.
#ifdef _WIN32
    info.linux_build.file = "elsewhere";
#else
    // If the wrong asset were chosen, the address recorded in asked would end in "elsewhere" and
    // the comparison below would fail.
    info.windows.file = "elsewhere";
#endif
    const auto installed = install_update(info, fetch, program.executable());
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_EQ(*installed, program.executable());
    EXPECT_EQ(asked, "https://tovrinnotepad.org/releases/2.0.0/build");
    EXPECT_EQ(program.files()["tovrinnotepad"], "new build");
}

TEST(InstallUpdate, NothingChangesOnDiskWithoutTheRightDigest) {
    const std::string good = *platform::sha256_hex("new build");
    const struct {
        std::string digest;
        std::string error;
    } cases[] = {
        {*platform::sha256_hex("another build"),
         "The download didn't match its checksum, so nothing was changed. Try again later."},
        {" " + good,
         "The download didn't match its checksum, so nothing was changed. Try again later."},
    };
    // The second digest is the right one with a space in front: it is compared as it stands,
    // without trimming. The whole folder is compared, so a leftover temporary file would fail the
    // test too.
    for (const auto& [digest, error] : cases) {
        test::InstalledProgram program;
        const Fetch fetch = [](std::string_view) -> std::expected<std::string, std::string> {
            return "new build";
        };
        const auto installed =
            install_update(info_with_digest(digest), fetch, program.executable());
        ASSERT_FALSE(installed);
        EXPECT_EQ(installed.error(), error);
        EXPECT_EQ(program.files(), (Files{{"tovrinnotepad", "old build"}}));
    }
}

TEST(InstallUpdate, FailuresBeforeTheSwapAreReportedAsTheyCame) {
    const Fetch offline = [](std::string_view) -> std::expected<std::string, std::string> {
        return std::unexpected(std::string("No connection to the update server."));
    };
    const Fetch works = [](std::string_view) -> std::expected<std::string, std::string> {
        return "new build";
    };
    // The digest fits what the working fetch returns, so the errors below can only come from the
    // fetch or the path. The last path has no parent folder, which leaves nowhere to put the new
    // build beside the program.
    const Info info = info_with_digest(*platform::sha256_hex("new build"));
    EXPECT_EQ(install_update(info, offline, "/x/tovrinnotepad").error(),
              "No connection to the update server.");
    EXPECT_EQ(install_update(info, works, std::nullopt).error(),
              "The program's own file could not be found.");
    EXPECT_EQ(install_update(info, works, "tovrinnotepad").error(), "no folder");
}

} // namespace
} // namespace tovrin::update
