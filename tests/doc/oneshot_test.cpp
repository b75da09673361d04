/*
 * Checks a channel that carries one message from a sender to a receiver that polls with
 * try_receive. Either end may go first, and a message nobody can read any more must be freed.
 */
#include "doc/oneshot.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace tovrin {
namespace {

TEST(Oneshot, DeliversOneMessageOnce) {
    auto [sender, receiver] = make_oneshot<std::string>();
    EXPECT_FALSE(receiver.try_receive());
    sender.send("done");
    sender.send("again");
    EXPECT_EQ(receiver.try_receive(), "done");
    EXPECT_FALSE(receiver.try_receive());
}

TEST(Oneshot, SendAfterTheReceiverIsGoneDropsTheMessage) {
    auto [sender, receiver] = make_oneshot<std::shared_ptr<int>>();
    auto message = std::make_shared<int>(7);
    // Observes without owning. Once message is moved into send, only the channel could keep the
    // value alive, so an expired watch proves it was freed.
    const std::weak_ptr<int> watch = message;
    { auto dropped = std::move(receiver); }
    sender.send(std::move(message));
    EXPECT_TRUE(watch.expired());
}

TEST(Oneshot, DroppingTheReceiverFreesAnUnreadMessage) {
    auto [sender, receiver] = make_oneshot<std::shared_ptr<int>>();
    auto message = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = message;
    sender.send(std::move(message));
    { auto dropped = std::move(receiver); }
    EXPECT_TRUE(watch.expired());
}

TEST(Oneshot, CrossesThreads) {
    auto [sender, receiver] = make_oneshot<int>();
    std::thread worker([sender = std::move(sender)]() mutable { sender.send(42); });
    // Joining first makes sure the send has happened, as try_receive does not wait.
    worker.join();
    EXPECT_EQ(receiver.try_receive(), 42);
}

TEST(Oneshot, WorkerOutlivingItsReceiverIsHarmless) {
    auto [sender, receiver] = make_oneshot<std::string>();
    std::thread worker([sender = std::move(sender)]() mutable {
        // Gives the receiver time to go first, though either order must work.
        for (int i = 0; i < 1000; ++i) {
            std::this_thread::yield();
        }
        sender.send(std::string(1000, 'x'));
    });
    { auto dropped = std::move(receiver); }
    worker.join();
}

} // namespace
} // namespace tovrin
