/*
 * Turns sessions into JSON text and back without touching a file. Writing is pinned to the exact
 * text, and reading that text must give an equal session. The reader forgives missing optional
 * keys, unknown keys and unknown encoding names, but other faults cost the whole session. The
 * writer in turn fails as a whole when a path cannot be put into Unicode text.
 */
#include "persist/session_json.h"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::persist {
namespace {

// Between them the tabs cover both forms of each optional field: the first has them all set, with
// quotes in its path that need escaping, and the second has none. The second also leaves anchor,
// head and top_line to their defaults, which are written as 0.
Session two_tabs() {
    return Session{.tabs = {SessionTab{.path = std::filesystem::path("/home/a/notes \"1\".txt"),
                                       .untitled_no = 0,
                                       .unsaved = "tab-4.txt",
                                       .encoding = encoding::Encoding::Utf16Le,
                                       .eol = encoding::Eol::Lf,
                                       .anchor = 3,
                                       .head = 7,
                                       .top_line = 2},
                            SessionTab{.path = std::nullopt,
                                       .untitled_no = 2,
                                       .unsaved = std::nullopt,
                                       .encoding = std::nullopt,
                                       .eol = std::nullopt}},
                   .active = 1};
}

TEST(SessionJson, WritesOneKeyPerLineInFieldOrderAndReadsItBack) {
    const auto text = serialise_session(two_tabs());
    ASSERT_TRUE(text);
    // The comparison is exact, so key order, the indent of two spaces and the absence of a final
    // line break are all part of the format.
    EXPECT_EQ(*text, R"({
  "tabs": [
    {
      "path": "/home/a/notes \"1\".txt",
      "untitled_no": 0,
      "unsaved": "tab-4.txt",
      "encoding": "Utf16Le",
      "eol": "Lf",
      "anchor": 3,
      "head": 7,
      "top_line": 2
    },
    {
      "path": null,
      "untitled_no": 2,
      "unsaved": null,
      "encoding": null,
      "eol": null,
      "anchor": 0,
      "head": 0,
      "top_line": 0
    }
  ],
  "active": 1
})");
    EXPECT_EQ(parse_session(*text), two_tabs());
}

TEST(SessionJson, NoTabsIsAnEmptyArray) {
    // The array stays on one line when empty, unlike one with tabs in it.
    EXPECT_EQ(serialise_session(Session{}), "{\n  \"tabs\": [],\n  \"active\": 0\n}");
}

TEST(SessionJson, OptionalKeysMayBeMissingAndUnknownOnesAreSkipped) {
    // The keys come in another order than the writer's, and path, unsaved, encoding and eol are
    // absent. Both the list under "later" and the text under "colour" have to be stepped over, in
    // the session and in a tab.
    const auto session = parse_session(
        R"({"active": 0, "later": [1], "tabs": [{"untitled_no": 1, "anchor": 0, "head": 0,
            "top_line": 0, "colour": "red"}]})");
    ASSERT_TRUE(session);
    ASSERT_EQ(session->tabs.size(), 1u);
    SessionTab expected;
    expected.untitled_no = 1;
    // Absent keys leave the fields as a new SessionTab has them.
    EXPECT_EQ(session->tabs[0], expected);
}

TEST(SessionJson, RejectsTheWholeSession) {
    // Supplies the required keys that a tab still lacks, so that each case using it fails for the
    // reason in its name. For example, 4294967296 is one more than 32 bits hold, and the rest of
    // that tab is valid.
    const std::string tab_end = R"("anchor": 0, "head": 0, "top_line": 0})";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{"},
        {"not an object", "[]"},
        {"no tabs", R"({"active": 0})"},
        {"no active", R"({"tabs": []})"},
        {"negative active", R"({"tabs": [], "active": -1})"},
        {"fractional active", R"({"tabs": [], "active": 1.5})"},
        {"tabs not an array", R"({"tabs": {}, "active": 0})"},
        {"tab not an object", R"({"tabs": [1], "active": 0})"},
        {"missing untitled_no", R"({"active": 0, "tabs": [{)" + tab_end + "]}"},
        {"missing head", R"({"active": 0, "tabs": [{"untitled_no": 0, "anchor": 0,
             "top_line": 0}]})"},
        {"untitled_no beyond 32 bits",
         R"({"active": 0, "tabs": [{"untitled_no": 4294967296, )" + tab_end + "]}"},
        {"encoding of the wrong type",
         R"({"active": 0, "tabs": [{"untitled_no": 0, "encoding": 8, )" + tab_end + "]}"},
        {"unknown eol",
         R"({"active": 0, "tabs": [{"untitled_no": 0, "eol": "CRLF", )" + tab_end + "]}"},
        {"path of the wrong type",
         R"({"active": 0, "tabs": [{"untitled_no": 0, "path": 3, )" + tab_end + "]}"},
        {"repeated key", R"({"tabs": [], "active": 0, "active": 1})"},
        {"trailing text", R"({"tabs": [], "active": 0} x)"},
    };
    // An unknown eol is among these cases and rejects the session, whereas an unknown encoding
    // name does not, as the next test shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse_session(c.text));
    }
}

// A later version's encoding costs that tab its encoding, not the session its tabs.
TEST(SessionJson, AnUnknownEncodingNameReadsAsUtf8) {
    const auto session = parse_session(
        R"({"active": 0, "tabs": [{"untitled_no": 1, "encoding": "Gb18030", "anchor": 0,
            "head": 0, "top_line": 0}, {"untitled_no": 2, "encoding": "Ansi", "anchor": 0,
            "head": 0, "top_line": 0}]})");
    ASSERT_TRUE(session);
    ASSERT_EQ(session->tabs.size(), 2u);
    // The tab reads as UTF-8, and encoding_unknown tells it from a tab that was really stored so.
    // The second tab shows that the flag is set per tab and a known name after it is still read.
    EXPECT_EQ(session->tabs[0].encoding, encoding::Encoding::Utf8);
    EXPECT_TRUE(session->tabs[0].encoding_unknown);
    EXPECT_EQ(session->tabs[1].encoding, encoding::Encoding::Ansi);
    EXPECT_FALSE(session->tabs[1].encoding_unknown);
}

TEST(SessionJson, APathThatIsNotUnicodeWritesNothing) {
#ifdef _WIN32
    // D800 is half of a surrogate pair. Windows allows it in a file name, but alone it has no form
    // in UTF-8.
    const std::filesystem::path broken(std::wstring(L"a\xD800.txt"));
#else
    // A POSIX path is plain bytes, so it can hold FF, which UTF-8 never uses.
    const std::filesystem::path broken("a\xff.txt");
#endif
    Session session;
    session.tabs.emplace_back().path = broken;
    // The result is a failure and not a record with the path left out, which would turn the tab
    // into an untitled one.
    EXPECT_FALSE(serialise_session(session));
}

} // namespace
} // namespace tovrin::persist
