/*
 * Checks the hash against fixed digests, then the comparison that decides whether two digests
 * count as equal. The second test starts from one computed digest and changes it one way at a
 * time: letter case, padding, length, last digit.
 */
#include "platform/sha256.h"
#include "update/download.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::update {
namespace {

TEST(Digest, KnownValues) {
    EXPECT_EQ(platform::sha256_hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(platform::sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Longer than one block of the hash.
    EXPECT_EQ(platform::sha256_hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(Digest, MatchIgnoresLetterCaseButNotLength) {
    const std::string computed = *platform::sha256_hex("abc");
    std::string upper = computed;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_TRUE(digest_matches(computed, computed));
    EXPECT_TRUE(digest_matches(computed, upper));
    EXPECT_FALSE(digest_matches(computed, " " + computed + " "));
    EXPECT_FALSE(digest_matches(computed, computed.substr(0, 63)));
    // The digest of "abc" ends in d, so this one keeps the full 64 characters and differs only in
    // the last.
    EXPECT_FALSE(digest_matches(computed, computed.substr(0, 63) + "e"));
    EXPECT_FALSE(digest_matches(computed, ""));
}

} // namespace
} // namespace tovrin::update
