/*
 * Checks how a path is added to the list of recent files: it moves to the front, an equal one is
 * not kept twice, and the list is cut at its limit.
 */
#include "persist/recent_files.h"
#include "persist/settings.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::persist {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(RecentFiles, APathGoesToTheFrontOnceAndTheOldestGoesPastTheLimit) {
    Paths recent{"/a/one.txt", "/a/two.txt"};
    add_recent(recent, "/a/two.txt");
    EXPECT_EQ(recent, (Paths{"/a/two.txt", "/a/one.txt"}));
    add_recent(recent, "/a//one.txt");
    EXPECT_EQ(recent, (Paths{"/a//one.txt", "/a/two.txt"})) << "equal component by component";
    add_recent(recent, "/a/TWO.txt");
    EXPECT_EQ(recent.size(), 3u) << "letter case makes another path";

    // Adds /b/0 to /b/11, twelve new paths. With /b/11 in front and /b/0 at the back, the three
    // older paths have all dropped off the end.
    for (int i = 0; i < 12; ++i) {
        add_recent(recent, "/b/" + std::to_string(i));
    }
    ASSERT_EQ(recent.size(), max_recent_files);
    EXPECT_EQ(recent.front(), "/b/11");
    EXPECT_EQ(recent.back(), "/b/0");
}

} // namespace
} // namespace tovrin::persist
