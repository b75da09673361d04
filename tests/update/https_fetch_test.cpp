// Downloads through the real curl from a local HTTPS server (started by https_tests.sh).

#include "integration/product.h"
#include "platform/platform.h"
#include "platform/sha256.h"
#include "swap_fixture.h"
#include "update/check.h"
#include "update/download.h"
#include "update/fetch.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::update {
namespace {

namespace fs = std::filesystem;

std::string site() {
    return *platform::env("TOVRIN_TEST_SITE");
}

// The name may hold folders, as in "releases/new", so they are created first. The temporary stream
// closes at the end of its statement, which puts the bytes on disk before a fetch asks for them.
void publish(const std::string& name, const std::string& bytes) {
    const fs::path path = fs::path(*platform::env("TOVRIN_TEST_SITE_FOLDER")) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// fetch_url with the product's web site moved to the local server.
const Fetch local_fetch = [](std::string_view address) {
    // Only the site prefix is exchanged and the rest of the address is kept, so the paths the
    // update code builds are the ones the local server sees. An address outside the product's site
    // fails the test.
    const std::string_view website = integration::product_website;
    EXPECT_TRUE(address.starts_with(website)) << address;
    return fetch_url(site() + std::string(address.substr(website.size())));
};

TEST(HttpsFetch, BringsTheBodyOrCurlsMessage) {
    publish("body.bin", std::string("a\0b\r\n", 5));
    EXPECT_EQ(fetch_url(site() + "/body.bin"), std::string("a\0b\r\n", 5));
    const std::string unreachable(unreachable_site_text);
    EXPECT_EQ(fetch_url(site() + "/missing").error(),
              unreachable + "\ncurl: (22) The requested URL returned error: 404");
    // Only HTTPS is ever spoken.
    const std::string plain = "http" + site().substr(5) + "/body.bin";
    EXPECT_TRUE(fetch_url(plain).error().starts_with(unreachable +
                                                     "\ncurl: (1) Protocol \"http\" not supported"))
        << fetch_url(plain).error();
}

// However the server sends it, no more than the largest build is ever held.
TEST(HttpsFetch, ABodyLargerThanAnyBuildIsRefused) {
    for (const std::string path : {"/endless", "/announced-huge"}) {
        EXPECT_EQ(fetch_url(site() + path).error(),
                  "The download is larger than any build could be.")
            << path;
    }
}

TEST(HttpsFetch, ManifestsAreReadOrRefusedWithTheReadersMessage) {
    const std::string refused = "Couldn't check for updates: ";
    const std::string asset = R"({"file": "b", "sha256": "00"})";
    const struct {
        std::string manifest;
        std::string error;
    } cases[] = {
        {R"({"version": "1.0.1", "notes": "n", "windows": )" + asset + R"(, "linux": )" + asset +
             "}",
         ""},
        {R"({"version": "1.0.1", "notes": "n", "windows": )" + asset + "}",
         refused + "missing member \"linux\" at line 1 column 76"},
        {R"({"version": "1.0.1", "version": "1.0.2"})",
         refused + "duplicate member \"version\" at line 1 column 30"},
        {R"({"version": "1.0.1", "notes": "n", "windows": {"file": "https://x.example/b", "sha256": "00"}, "linux": )" +
             asset + "}",
         refused + "the file of \"windows\" is not a path on the update site at line 1 column 134"},
        {"{\n\"version\" 1}", refused +
                                  "syntax error while parsing object separator - unexpected number "
                                  "literal; expected ':' at line 2 column 12"},
    };
    for (const auto& [manifest, error] : cases) {
        publish("version.json", manifest);
        const auto info = fetch_manifest(local_fetch);
        if (error.empty()) {
            ASSERT_TRUE(info) << info.error();
            EXPECT_EQ(info->version, "1.0.1");
        } else {
            ASSERT_FALSE(info) << manifest;
            EXPECT_EQ(info.error(), error);
        }
    }
}

TEST(HttpsFetch, TheWholeUpdateSwapsTheBuildInOnlyWithItsDigest) {
    publish("releases/new", "new build");
    // Both assets name the same published file and differ only in the digest, so the digest alone
    // decides the outcome. Passing one asset for both systems lets the test run the same on
    // either.
    const Asset good{"releases/new", *platform::sha256_hex("new build")};
    const Asset wrong{"releases/new", *platform::sha256_hex("other build")};

    test::InstalledProgram refused;
    EXPECT_FALSE(install_update({"2.0", "", wrong, wrong}, local_fetch, refused.executable()));
    EXPECT_EQ(refused.files(),
              (std::map<std::string, std::string>{{"tovrinnotepad", "old build"}}));

    test::InstalledProgram accepted;
    ASSERT_TRUE(install_update({"2.0", "", good, good}, local_fetch, accepted.executable()));
    EXPECT_EQ(accepted.files()["tovrinnotepad"], "new build");
}

TEST(HttpsFetch, WithoutCurlTheSystemsReasonIsGiven) {
    // curl is looked up through PATH, so a folder that does not exist hides it. The old value is
    // put back before the assertions, because a failed ASSERT returns at once and would leave
    // later tests without curl.
    const std::string path = *platform::env("PATH");
    ::setenv("PATH", "/nonexistent", 1);
    const auto fetched = fetch_url(site() + "/body.bin");
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_FALSE(fetched);
    EXPECT_TRUE(fetched.error().starts_with("curl isn't available: ")) << fetched.error();
}

} // namespace
} // namespace tovrin::update
