/*
 * Checks the parts of the hand-off protocol on texts in memory, without sockets. Most cases go to
 * the reader, which wants a greeting with the right token, then takes one path per line until END
 * and settles on accepted or refused. The other tests cover the client's message, the server's
 * reply, the port file that holds port and token, and the making and comparing of tokens. The
 * client's message is also fed to the reader, so a change to only one side of the format fails.
 */
#include "ipc/hand_off_message.h"
#include "ipc/hand_off_reader.h"
#include "ipc/port_file.h"
#include "ipc/token.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::ipc {
namespace {

using Status = HandOffReader::Status;

// The wrong-token case below differs from this in its last digit only, so a comparison that stops
// early would let it through.
constexpr std::string_view token = "12345678901234567890123456";

struct ReaderCase {
    const char* name;
    std::string bytes;
    // How the client stopped when it did not send "END": closed its side, or ran out of time.
    std::optional<bool> stream_ended;
    Status status;
    // Compared for accepted cases only; a refused reader is not asked for paths.
    std::vector<std::string> paths;
};

std::string greeting() {
    return "TOVRIN " + std::string(token) + "\n";
}

TEST(HandOffReader, ReadsTheGreetingThenPathsUntilEnd) {
    // The limit counts a path's bytes without its line break: exactly this many are accepted, one
    // more is refused.
    const std::string long_line(max_line_bytes, 'a');
    // When the client closes its side, an unfinished last line still counts, so "/a\n/b" gives
    // both paths. When time runs out the rest of the line may be missing, so "/b" is dropped and
    // only "/a" stays.
    const std::vector<ReaderCase> cases = {
        {"two paths",
         greeting() + "/a/x.txt\n/b/y.txt\nEND\n",
         {},
         Status::Accepted,
         {"/a/x.txt", "/b/y.txt"}},
        {"no paths", greeting() + "END\n", {}, Status::Accepted, {}},
        {"greeting trimmed",
         " \tTOVRIN " + std::string(token) + " \r\nEND\n",
         {},
         Status::Accepted,
         {}},
        {"CR and LF trimmed from paths, an empty line kept",
         greeting() + "/a\r\r\n\nEND\r\n",
         {},
         Status::Accepted,
         {"/a", ""}},
        {"blanks inside and around a path kept",
         greeting() + " /a b \nEND\n",
         {},
         Status::Accepted,
         {" /a b "}},
        {"what follows END is ignored", greeting() + "/a\nEND\n/b\n", {}, Status::Accepted, {"/a"}},
        {"a line of the longest length",
         greeting() + long_line + "\nEND\n",
         {},
         Status::Accepted,
         {long_line}},
        {"a line one byte longer", greeting() + long_line + "a\nEND\n", {}, Status::Refused, {}},
        {"a greeting one byte too long",
         "TOVRIN " + std::string(max_line_bytes, '1') + "\n",
         {},
         Status::Refused,
         {}},
        {"wrong token", "TOVRIN 12345678901234567890123457\n/a\nEND\n", {}, Status::Refused, {}},
        {"token's start only", "TOVRIN 1234567890\nEND\n", {}, Status::Refused, {}},
        {"token with more after it",
         greeting().substr(0, greeting().size() - 1) + "0\nEND\n",
         {},
         Status::Refused,
         {}},
        {"other word", "HELLO " + std::string(token) + "\nEND\n", {}, Status::Refused, {}},
        {"garbage", std::string("\x00\xff\x13\n", 4), {}, Status::Refused, {}},
        {"closed without END", greeting() + "/a\n", true, Status::Accepted, {"/a"}},
        {"closed inside the last line",
         greeting() + "/a\n/b",
         true,
         Status::Accepted,
         {"/a", "/b"}},
        {"out of time inside a line", greeting() + "/a\n/b", false, Status::Accepted, {"/a"}},
        {"closed inside the greeting", greeting().substr(0, 10), true, Status::Refused, {}},
        {"closed after a greeting without LF",
         greeting().substr(0, greeting().size() - 1),
         true,
         Status::Accepted,
         {}},
        {"out of time before the greeting ended",
         greeting().substr(0, 10),
         false,
         Status::Refused,
         {}},
        {"closed at once", "", true, Status::Refused, {}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole, and one byte at a time: a line split anywhere reads the same.
        for (const bool bytewise : {false, true}) {
            HandOffReader reader{std::string(token)};
            if (bytewise) {
                // Feeding goes on after END or a refusal, so a reader that has settled must not
                // change its mind with later bytes.
                for (const char byte : c.bytes) {
                    reader.feed(std::string_view(&byte, 1));
                }
            } else {
                reader.feed(c.bytes);
            }
            // Left out where the bytes alone have to settle the status.
            if (c.stream_ended) {
                reader.stop(*c.stream_ended);
            }
            EXPECT_EQ(reader.status(), c.status);
            if (c.status == Status::Accepted) {
                EXPECT_EQ(reader.take_paths(), c.paths);
            }
        }
    }
}

TEST(HandOffReader, RefusesMoreThanTheMostPaths) {
    // The limit itself is still accepted, one path more is not; the END line does not count as a
    // path.
    for (const std::size_t count : {max_paths, max_paths + 1}) {
        HandOffReader reader{std::string(token)};
        std::string bytes = greeting();
        for (std::size_t i = 0; i < count; ++i) {
            bytes += "/p\n";
        }
        reader.feed(bytes + "END\n");
        EXPECT_EQ(reader.status(), count <= max_paths ? Status::Accepted : Status::Refused)
            << count;
    }
}

TEST(HandOffMessage, IsWhatTheReaderAccepts) {
    // A blank, backslashes and the two UTF-8 bytes of an accented letter have to come through
    // unchanged.
    const std::vector<std::string> paths = {"/a b/x.txt", "C:\\notes\\\xc3\xa9.txt"};
    HandOffReader reader{std::string(token)};
    EXPECT_EQ(reader.feed(hand_off_message(token, paths)), Status::Accepted);
    EXPECT_EQ(reader.take_paths(), paths);
}

TEST(HandOffMessage, OnlyOkIsAnAcceptingReply) {
    EXPECT_TRUE(is_accepted_reply(accepted_reply));
    EXPECT_TRUE(is_accepted_reply(" OK\r\n"));
    EXPECT_TRUE(is_accepted_reply("OK"));
    EXPECT_FALSE(is_accepted_reply(""));
    EXPECT_FALSE(is_accepted_reply("OKAY\n"));
    // The reply is trimmed and compared as a whole, so an OK on a later line does not count.
    EXPECT_FALSE(is_accepted_reply("NO\nOK\n"));
}

TEST(PortFile, ParsesPortAndToken) {
    struct Case {
        std::string_view text;
        std::optional<std::uint16_t> port;
        std::string_view token;
    };
    // Blanks and line breaks around the text are dropped, and the first blank then splits port
    // from token; "80 1 2" therefore has the token "1 2", and " 12" has no token at all. A single
    // plus before the port is allowed, a minus is not, and 70000 is refused because it does not
    // fit in 16 bits.
    const std::array cases = {
        Case{"50123 4711", 50123, "4711"}, Case{" \r\n80 12\n", 80, "12"},
        Case{"+80 12", 80, "12"},          Case{"65535 1", 65535, "1"},
        Case{"80 1 2", 80, "1 2"},         Case{"70000 x", std::nullopt, ""},
        Case{"80", std::nullopt, ""},      Case{"", std::nullopt, ""},
        Case{" 12", std::nullopt, ""},     Case{"++80 1", std::nullopt, ""},
        Case{"-1 1", std::nullopt, ""},    Case{"8x0 1", std::nullopt, ""},
        Case{"+ 1", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse_port_file(c.text);
        // Both sides agree on having a port after this, so c.port can be dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.port.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->port, *c.port);
            EXPECT_EQ(parsed->token, c.token);
        }
    }
    EXPECT_EQ(parse_port_file(format_port_file(4321, token))->token, token);
}

TEST(Token, RandomDigitsAreUniformAndCapped) {
    const std::array<std::byte, 8> random = {std::byte{0},   std::byte{249}, std::byte{250},
                                             std::byte{255}, std::byte{13},  std::byte{100},
                                             std::byte{7},   std::byte{8}};
    // Bytes from 250 up are skipped: 0 to 249 holds each last digit 25 times, while 250 to 255
    // would favour 0 to 5. So 0, 249, 13, 100, 7 and 8 give 0, 9, 3, 0, 7 and 8. Ten digits were
    // asked for, but the result is shorter when the bytes run out.
    EXPECT_EQ(digits_from_random(random, 10), "09307"
                                              "8");
    EXPECT_EQ(digits_from_random(random, 3), "093");
}

TEST(Token, IsDigitsOnlyAndFreshEachTime) {
    const auto first = make_token();
    const auto second = make_token();
    ASSERT_TRUE(first && second);
    // The random digits are only a part of the token; at least 20 more digits belong to it.
    EXPECT_GE(first->size(), token_random_digits + 20);
    EXPECT_TRUE(std::ranges::all_of(*first, [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_NE(*first, *second);
}

TEST(Token, SameSecretComparesWholeTexts) {
    EXPECT_TRUE(same_secret("123", "123"));
    EXPECT_FALSE(same_secret("124", "123"));
    // A shared beginning is not enough, whichever of the two texts is the longer one.
    EXPECT_FALSE(same_secret("12", "123"));
    EXPECT_FALSE(same_secret("1234", "123"));
    EXPECT_FALSE(same_secret("", "1"));
}

} // namespace
} // namespace tovrin::ipc
