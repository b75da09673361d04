// The App's single-instance server: started unless a new window was asked for, and what a
// later launch hands over opens in the next frame, with the window raised.

#include "app_fixture.h"
#include "ipc/hand_off_client.h"

#include <chrono>
#include <thread>

namespace tovrin::app {
namespace {

class HandOffAppTest : public AppTest {
protected:
    HandOffAppTest() {
        start_hand_off_server_ = [this](ipc::ReceivedPaths received) {
            ++servers_started_;
            auto server = ipc::HandOffServer::start(data_folder(), std::move(received));
            return server ? std::move(*server) : nullptr;
        };
    }
    int servers_started_ = 0;
};

TEST_F(HandOffAppTest, ANewWindowStartsNoServer) {
    launch::LaunchOptions options;
    options.new_window = true;
    auto app = make_app(options);
    EXPECT_EQ(servers_started_, 0);
    EXPECT_FALSE(app->hand_off_server_running());
}

TEST_F(HandOffAppTest, HandedFilesOpenInTheNextFrameAfterTheWindowIsRaised) {
    auto app = make_app();
    ASSERT_TRUE(app->hand_off_server_running());
    const std::vector<std::filesystem::path> files = {write_file("a.txt", "a"),
                                                      write_file("b.txt", "b")};
    ASSERT_TRUE(ipc::hand_off_to_running_window(data_folder(), files));
    // The server's thread woke the window once it had appended what it received.
    for (int i = 0; i < 1000 && *window_.wakes == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(*window_.wakes, 1);
    frame(*app);
    EXPECT_EQ(window_.unminimizes, 1);
    EXPECT_EQ(window_.focuses, 1);
    ASSERT_EQ(app->tabs().size(), 2u);
    EXPECT_EQ(app->tabs().current_tab().document.title(), "b.txt");
}

} // namespace
} // namespace tovrin::app
