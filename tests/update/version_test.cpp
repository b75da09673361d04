/*
 * Fixes how version text turns into a list of numbers and which of two such texts counts as newer.
 */
#include "update/version.h"

#include <gtest/gtest.h>

namespace tovrin::update {
namespace {

TEST(Version, PiecesThatAreNoNumberCountAsZero) {
    // A piece that overflows 32 bits becomes 0, so 4294967296.1 gives {0, 1}; the blank in "1.2 "
    // spoils its piece too.
    const struct {
        const char* text;
        std::vector<std::uint32_t> numbers;
    } cases[] = {
        {"v1.2.10", {1, 2, 10}},
        {"vv1.0", {1, 0}},
        {"1.x", {1, 0}},
        {"+3.+4", {3, 4}},
        {"1..2", {1, 0, 2}},
        {"", {0}},
        {"4294967295", {4294967295u}},
        {"4294967296.1", {0, 1}},
        {"-1.2", {0, 2}},
        {"1.2 ", {1, 0}},
        {"V1", {0}},
        {"++1", {0}},
    };
    for (const auto& [text, numbers] : cases) {
        EXPECT_EQ(parse_version(text), numbers) << text;
    }
}

TEST(Version, NewerOnlyWhereTheFirstDifferenceIsGreater) {
    for (const char* same : {"1.0.0", "v1.0", "1.0.0.0", "1"}) {
        EXPECT_FALSE(is_newer_version(same, "1.0.0")) << same;
    }
    for (const char* newer : {"1.0.1", "v1.1", "1.0.0.1", "2"}) {
        EXPECT_TRUE(is_newer_version(newer, "1.0.0")) << newer;
    }
    EXPECT_FALSE(is_newer_version("0.9.9", "1.0.0"));
    // Pieces compare as numbers from the left: 0 against 1 settles 1.0.10 against 1.1 before the
    // 10 counts.
    EXPECT_FALSE(is_newer_version("1.0.10", "1.1"));
    EXPECT_TRUE(is_newer_version("1.10", "1.9"));
}

} // namespace
} // namespace tovrin::update
