#include "platform/platform.h"

#include <array>
#include <gtest/gtest.h>

namespace tovrin::platform {
namespace {

TEST(PathText, UnicodeTextSurvivesTheRoundTrip) {
    for (const std::string text :
         {"plain.txt", "Ünïcødé 文字 \xF0\x9F\x98\x80.txt", "folder/file"}) {
        const std::filesystem::path path = path_from_text(text);
        EXPECT_TRUE(path_is_unicode(path)) << text;
        EXPECT_EQ(path_to_text(path), text);
    }
}

struct PathPair {
    std::string a;
    std::string b;
    bool same_on_windows = false;
};

// Windows ignores letter case the way NTFS does, one UTF-16 unit at a time; elsewhere
// names are bytes, and a.txt and A.txt are two files.
TEST(SamePath, LetterCaseCountsOnlyOffWindows) {
    const std::array cases{
        PathPair{"folder/a.txt", "folder/a.txt", true},
        PathPair{"folder/a.txt", "folder/A.txt", true},
        PathPair{"Folder/A.TXT", "folder/a.txt", true},
        PathPair{"\xC3\x89t\xC3\xA9.txt", "\xC3\xA9T\xC3\x89.TXT", true}, // Été, éTÉ
        PathPair{"stra\xC3\x9F"
                 "e",
                 "STRASSE", false}, // no expansion of ß
        PathPair{"a.txt", "b.txt", false},
        PathPair{"a.txt", "a.txt ", false},
    };
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    for (const PathPair& pair : cases) {
        const bool expected = pair.a == pair.b || (windows && pair.same_on_windows);
        EXPECT_EQ(same_path(path_from_text(pair.a), path_from_text(pair.b)), expected)
            << pair.a << " / " << pair.b;
    }
}

#ifndef _WIN32

struct InvalidName {
    std::string bytes;
    std::string text;
};

// Each maximal invalid prefix becomes one U+FFFD; valid neighbours stay as they are.
TEST(PathText, InvalidUtf8BecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::array cases{
        InvalidName{"a\xFF"
                    "b",
                    "a" + fffd + "b"},
        InvalidName{"\xE2\x82", fffd},                              // truncated at the end
        InvalidName{"\xE2\x82z", fffd + "z"},                       // truncated before ASCII
        InvalidName{"\xC0\xAF", fffd + fffd},                       // overlong
        InvalidName{"\xED\xA0\x80", fffd + fffd + fffd},            // surrogate
        InvalidName{"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        InvalidName{"\x80\xC3\xA9", fffd + "\xC3\xA9"},             // stray continuation byte
    };
    for (const InvalidName& name : cases) {
        const std::filesystem::path path(name.bytes);
        EXPECT_FALSE(path_is_unicode(path)) << name.text;
        EXPECT_EQ(path_to_text(path), name.text);
    }
}

TEST(PathText, TextKeepsItsBytesInThePath) {
    EXPECT_EQ(path_from_text("\xC3\xA9t\xC3\xA9").native(), "\xC3\xA9t\xC3\xA9");
}

TEST(CommandLine, ArgumentsAfterTheProgramKeepTheirBytes) {
    std::string program = "tovrin";
    std::string spaced = "two words";
    std::string invalid = "bad\xFF";
    std::array<char*, 3> argv{program.data(), spaced.data(), invalid.data()};
    const auto arguments = command_line_arguments(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(arguments.size(), 2U);
    EXPECT_EQ(arguments[0].native(), spaced);
    EXPECT_EQ(arguments[1].native(), invalid);
}

#endif

} // namespace
} // namespace tovrin::platform
