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
