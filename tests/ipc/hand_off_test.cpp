// The server and client over real loopback sockets, and raw clients that misbehave.

#include "../support/scratch_folder.h"
#include "ipc/hand_off_client.h"
#include "ipc/hand_off_message.h"
#include "ipc/hand_off_server.h"
#include "ipc/port_file.h"
#include "platform/platform.h"
#include "platform/sockets.h"

#include <array>
#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace tovrin::ipc {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Paths = std::vector<std::filesystem::path>;

// The server's limit for one connection here: the cases that wait it out take that long.
constexpr auto time_limit = 500ms;

class HandOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto started = HandOffServer::start(
            data_.path(),
            [this](Paths paths) {
                std::lock_guard lock(mutex_);
                received_.push_back(std::move(paths));
                arrived_.notify_all();
            },
            time_limit);
        ASSERT_TRUE(started) << started.error();
        server_ = std::move(*started);
        const auto content = platform::read_file(port_file_path(data_.path()));
        ASSERT_TRUE(content);
        token_ = parse_port_file(*content)->token;
    }

    // Every hand-off the server has taken so far, once there are `count` of them.
    std::vector<Paths> received(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Gives up after ten seconds and returns what there is, so a missing hand-off fails the
        // comparison instead of hanging. The condition is checked before waiting, so an earlier
        // arrival is not missed.
        arrived_.wait_for(lock, 10s, [&] { return received_.size() >= count; });
        return received_;
    }

    // A failed connect throws, which fails the test.
    platform::Connection connect() {
        return platform::connect_loopback(server_->port(), Clock::now() + 5s).value();
    }

    // Sends the bytes (a write the server cut short is fine) and reads until the server
    // closes the connection or the deadline passes; nothing on a timeout.
    static std::optional<std::string> exchange(platform::Connection& connection,
                                               std::string_view bytes, Clock::time_point deadline) {
        (void)connection.write_all(bytes, deadline);
        std::string answer;
        std::array<char, 256> buffer{};
        for (;;) {
            const auto got = connection.read_some(buffer, deadline);
            if (!got) {
                // Only a timeout gives nothing. Another error, such as a reset by a server that
                // closed with bytes still unread, counts as the end of the answer, and what was
                // read before it is returned.
                return got.error() == "Timed out" ? std::nullopt
                                                  : std::optional<std::string>(answer);
            }
            if (*got == 0) {
                return answer;
            }
            answer.append(buffer.data(), *got);
        }
    }

    std::optional<std::string> send(std::string_view bytes) {
        platform::Connection connection = connect();
        return exchange(connection, bytes, Clock::now() + 5s);
    }

    std::string valid_message(std::string_view path) const {
        return hand_off_message(token_, std::vector<std::string>{std::string(path)});
    }

    test_support::ScratchFolder data_{"tovrin-ipc"};
    std::string token_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Paths> received_;
    // Last, so that it goes first: a connection still being served appends to what is above.
    std::unique_ptr<HandOffServer> server_;
};

TEST_F(HandOffTest, TheClientHandsAbsolutePathsToTheServer) {
    const std::filesystem::path existing = data_ / "a.txt";
    std::ofstream(existing) << "a";
    const Paths files = {existing, "not-made-yet.txt"};
    ASSERT_TRUE(hand_off_to_running_window(data_.path(), files));
    // The file that exists is expected in its canonical form, the missing one joined to the
    // current folder.
    const Paths expected = {*platform::canonical_path(existing),
                            std::filesystem::current_path() / "not-made-yet.txt"};
    EXPECT_EQ(received(1), std::vector<Paths>{expected});
}

// A window that takes the connection and never answers (hung, say) lets the launch go on
// once its wait is over.
TEST_F(HandOffTest, TheClientGivesUpOnAWindowThatNeverAnswers) {
    auto hung = platform::Listener::open_loopback();
    ASSERT_TRUE(hung);
    std::ofstream(port_file_path(data_.path()), std::ios::trunc)
        << format_port_file(hung->port(), token_);
    EXPECT_FALSE(hand_off_to_running_window(data_.path(), {}, {.connect = 1s, .answer = 200ms}));
}

TEST_F(HandOffTest, TheClientGivesUpWithoutARunningServer) {
    const std::filesystem::path port_file = port_file_path(data_.path());
    // The listener is closed again when the lambda returns, which leaves a port number where
    // nobody is expected to answer.
    const std::uint16_t closed_port = [] {
        auto listener = platform::Listener::open_loopback();
        return listener->port();
    }();
    // Three ways to fail: nobody at the port, the running server with a wrong token, and a file
    // that cannot be parsed.
    for (const std::string& content :
         {format_port_file(closed_port, token_), format_port_file(server_->port(), "1"),
          std::string("garbage")}) {
        std::ofstream(port_file, std::ios::trunc) << content;
        EXPECT_FALSE(hand_off_to_running_window(data_.path(), {})) << content;
    }
    std::filesystem::remove(port_file);
    EXPECT_FALSE(hand_off_to_running_window(data_.path(), {}));
}

TEST_F(HandOffTest, RefusedClientsGetNoAnswerAndHandOverNothing) {
    // The right token with a digit put before it, so merely finding the token somewhere in the
    // greeting must not be enough.
    const std::string wrong_token = "TOVRIN 1" + token_ + "\n/a\nEND\n";
    const std::string garbage = "\x16\x03\x01\x02\x01\xfc\x03\x03\n\n\n";
    // Ten million bytes without a line break: the server has to refuse before the line ends, and
    // the write may be cut short.
    const std::string long_line = "TOVRIN " + token_ + "\n" + std::string(10'000'000, 'x');
    for (const std::string& bytes : {wrong_token, garbage, long_line}) {
        // An empty answer means that the server closed without a word; a timeout would give
        // nothing and fail.
        EXPECT_EQ(send(bytes), "") << bytes.substr(0, 20);
    }
    // The same server still serves the next client, and this hand-off is the only one it has
    // received.
    EXPECT_EQ(send(valid_message("/after")), "OK\n");
    EXPECT_EQ(received(1), std::vector<Paths>{{"/after"}});
}

TEST_F(HandOffTest, AClientThatStopsBeforeEndIsStillServed) {
    platform::Connection connection = connect();
    (void)connection.write_all("TOVRIN " + token_ + "\n/a\n", Clock::now() + 1s);
    // It keeps its side open: the server answers when the connection's time is up.
    EXPECT_EQ(exchange(connection, "", Clock::now() + 5s), "OK\n");
    EXPECT_EQ(received(1), std::vector<Paths>{{"/a"}});
}

// A line every fifth of the time limit never lets a read wait long, yet the connection ends
// after its time: of sixteen lines over three times the limit, the last ones are never taken.
TEST_F(HandOffTest, ATricklingClientIsCutOffAtItsTimeLimit) {
    platform::Connection trickler = connect();
    ASSERT_TRUE(trickler.write_all("TOVRIN " + token_ + "\n", Clock::now() + 1s));
    std::thread trickle([&] {
        for (const char* line : {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n", "g\n", "h\n", "i\n",
                                 "j\n", "k\n", "l\n", "m\n", "n\n", "o\n", "p\n"}) {
            if (!trickler.write_all(line, Clock::now() + 1s)) {
                return;
            }
            std::this_thread::sleep_for(time_limit / 5);
        }
    });
    trickle.join();
    const std::vector<Paths> all = received(1);
    ASSERT_EQ(all.size(), 1U);
    EXPECT_LT(all[0].size(), 12U);
}

// Any local program can open the port and say nothing (or a launch can stall): a launch
// must still reach the window within its own reply timeout, since otherwise it opens a second
// window on the same session.
TEST_F(HandOffTest, SilentConnectionsDoNotKeepALaunchFromTheWindow) {
    std::vector<platform::Connection> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(connect());
    }
    const Paths files = {"through.txt"};
    ASSERT_TRUE(hand_off_to_running_window(data_.path(), files));
    const std::vector<Paths> all = received(1);
    ASSERT_EQ(all.size(), 1U);
    EXPECT_EQ(all[0], Paths{std::filesystem::current_path() / "through.txt"});
}

// With every place taken by silent connections the next launch waits in the backlog, and is
// served as soon as their time runs out.
TEST_F(HandOffTest, BeyondTheMostConnectionsServedALaunchWaitsItsTurn) {
    std::vector<platform::Connection> silent;
    for (std::size_t i = 0; i < max_connections_served; ++i) {
        silent.push_back(connect());
    }
    EXPECT_EQ(send(valid_message("/later")), "OK\n");
    EXPECT_EQ(received(1), std::vector<Paths>{{"/later"}});
}

// Launches served side by side each hand over their own paths in one piece.
TEST_F(HandOffTest, ConcurrentLaunchesKeepTheirPathsTogether) {
    std::vector<std::thread> launches;
    for (int i = 0; i < 8; ++i) {
        launches.emplace_back([this, i] {
            const std::string n = std::to_string(i);
            const Paths files = {"/" + n + "a", "/" + n + "b"};
            EXPECT_TRUE(hand_off_to_running_window(data_.path(), files));
        });
    }
    for (std::thread& launch : launches) {
        launch.join();
    }
    const std::vector<Paths> all = received(8);
    ASSERT_EQ(all.size(), 8U);
    for (const Paths& paths : all) {
        ASSERT_EQ(paths.size(), 2U);
        EXPECT_EQ(paths[0].filename().string()[0], paths[1].filename().string()[0]);
    }
}

TEST_F(HandOffTest, AfterAThousandConnectionsAHandOffIsServedWithinASecond) {
    for (int i = 0; i < 1000; ++i) {
        platform::Connection connection = connect();
        // Half of the connections send a greeting with a wrong token, the others nothing; each is
        // closed at the end of its round.
        if (i % 2 == 0) {
            (void)connection.write_all("TOVRIN 0\n", Clock::now() + 1s);
        }
    }
    platform::Connection connection = connect();
    EXPECT_EQ(exchange(connection, valid_message("/last"), Clock::now() + 1s), "OK\n");
}

TEST_F(HandOffTest, TheEndRemovesThePortFileOnlyWhileItIsThisServers) {
    const std::filesystem::path port_file = port_file_path(data_.path());
#ifndef _WIN32
    // The file holds the token, so only its owner may read or write it.
    EXPECT_EQ(std::filesystem::status(port_file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
    server_.reset();
    EXPECT_FALSE(std::filesystem::exists(port_file));

    auto second = HandOffServer::start(data_.path(), [](Paths) {});
    ASSERT_TRUE(second);
    // Stands for a port file that another server has written since. It no longer matches the
    // second server, whose end must leave it alone.
    std::ofstream(port_file, std::ios::trunc) << "50123 4711";
    second->reset();
    ASSERT_TRUE(std::filesystem::exists(port_file));
    EXPECT_EQ(*platform::read_file(port_file), "50123 4711");
}

} // namespace
} // namespace tovrin::ipc
