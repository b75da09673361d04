/*
 * Parses manifests from strings and checks either the resulting Info or the exact error with its
 * line and column. Most refusals are made by editing one part of a single good manifest, so each
 * case has one thing wrong and its position can be counted from that text. The last test varies
 * only the file of the Windows build to pin down which paths are accepted.
 */
#include "update/manifest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tovrin::update {
namespace {

constexpr const char* good_manifest = R"({
  "version": "1.2.0",
  "notes": "Faster find.",
  "windows": {"file": "releases/1.2.0/TovrinNotepad.exe", "sha256": "ab12"},
  "linux": {"file": "releases/1.2.0/tovrinnotepad", "sha256": "cd34"},
  "extra": [1, 2]
})";

TEST(Manifest, ReadsAllMembersAndIgnoresOthers) {
    const auto info = parse_manifest(good_manifest);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(*info, (Info{"1.2.0",
                           "Faster find.",
                           {"releases/1.2.0/TovrinNotepad.exe", "ab12"},
                           {"releases/1.2.0/tovrinnotepad", "cd34"}}));
}

// Removes the first occurrence only. The check reports a part that no longer occurs in the
// manifest; erase would then throw on npos, so a stale case cannot pass unnoticed.
std::string without(std::string text, const std::string& part) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return text.erase(at, part.size());
}

std::string replaced(std::string text, const std::string& part, const std::string& by) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return text.replace(at, part.size(), by);
}

TEST(Manifest, RefusalsNameTheReasonAndThePlace) {
    const std::string manifest = good_manifest;
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        // The "linux" build is not used by the Windows program, but is still required.
        {without(manifest, R"(,
  "linux": {"file": "releases/1.2.0/tovrinnotepad", "sha256": "cd34"})"),
         "missing member \"linux\" at line 6 column 1"},
        {replaced(manifest, R"("sha256": "ab12")", R"("sha": "ab12")"),
         "missing member \"sha256\" at line 7 column 1"},
        {replaced(manifest, R"("notes": "Faster find.")", R"("notes": 3)"),
         "member \"notes\" is not a string at line 7 column 1"},
        {replaced(manifest, R"("notes": "Faster find.",)",
                  R"("notes": "Faster find.", "version": "9.0.0",)"),
         "duplicate member \"version\" at line 3 column 36"},
        {replaced(manifest, R"("extra": [1, 2])", R"("extra": [1, 2,])"),
         "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal "
         "at line 6 column 18"},
        {"[]", "the manifest is not an object at line 1 column 2"},
    };
    for (const auto& [text, error] : cases) {
        const auto info = parse_manifest(text);
        ASSERT_FALSE(info) << text;
        EXPECT_EQ(info.error(), error) << text;
    }
}

TEST(Manifest, AnAssetFileMustBeAPathOnTheSite) {
    const auto with_file = [](const std::string& file) {
        // dump writes the name as a JSON string with its quotes and escapes, so a backslash,
        // newline or NUL still gives valid JSON and the refusal comes from the path rule, not from
        // the syntax.
        return parse_manifest(replaced(good_manifest, R"("releases/1.2.0/TovrinNotepad.exe")",
                                       nlohmann::json(file).dump()));
    };
    for (const std::string& file : std::vector<std::string>{
             "https://elsewhere.example/x.exe", "//elsewhere.example/x.exe", "/x.exe",
             "releases/../../x.exe", "..", "releases\\x.exe", "c:x.exe", "a//b.exe", "x.exe\n",
             std::string("x\0.exe", 6), "x\x7f.exe", ""}) {
        const auto info = with_file(file);
        ASSERT_FALSE(info) << file;
        // Only the start is compared, since the column that follows shifts with the length of the
        // file name.
        EXPECT_TRUE(
            info.error().starts_with("the file of \"windows\" is not a path on the update site"))
            << info.error();
    }
    // A colon is accepted after the first slash, as in "a/b:c.exe", while "c:x.exe" above is
    // refused, where it could be read as a scheme or a drive.
    for (const std::string file : {"TovrinNotepad.exe", "releases/1.2/x-y_z.exe", "a/b:c.exe"}) {
        EXPECT_TRUE(with_file(file)) << file;
    }
}

} // namespace
} // namespace tovrin::update
