/*
 * Checks a channel that carries a single message from a sender to a receiver, on one thread and
 * across two. The receiver polls with try_receive, which gives nothing while no message is there,
 * and abandoned tells it that the sender went without sending. Tests that watch a message through
 * a weak_ptr check that it is freed when either end goes first.
 */
#include "platform/oneshot.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tovrin::platform {
namespace {

TEST(Oneshot, DeliversOneMessageOnce) {
    auto [sender, receiver] = make_oneshot<std::string>();
    EXPECT_FALSE(receiver.try_receive());
    sender.send("done");
    // The second send is dropped even though the first message is still unread, so "done" is what
    // arrives.
    sender.send("again");
    EXPECT_EQ(receiver.try_receive(), "done");
    EXPECT_FALSE(receiver.try_receive());
}

TEST(Oneshot, SendAfterTheReceiverIsGoneDropsTheMessage) {
    auto [sender, receiver] = make_oneshot<std::shared_ptr<int>>();
    auto message = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = message;
    { auto dropped = std::move(receiver); }
    // The test gives up its own pointer here, so `watch` expires only if the channel keeps no
    // copy, although the sender is still alive.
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

// The receiver polls while the worker is still running: the worker sends only once the
// receiver has looked and found nothing, and stays alive until the message has been taken, so
// each side's reads and writes of the slot overlap the other's.
TEST(Oneshot, CrossesThreads) {
    auto [sender, receiver] = make_oneshot<std::string>();
    std::atomic<bool> receiver_looked = false;
    std::atomic<bool> taken = false;
    std::thread worker([sender = std::move(sender), &receiver_looked, &taken]() mutable {
        while (!receiver_looked) {
            std::this_thread::yield();
        }
        sender.send(std::string(100, 'x'));
        while (!taken) {
            std::this_thread::yield();
        }
    });
    EXPECT_FALSE(receiver.try_receive());
    receiver_looked = true;
    std::optional<std::string> message;
    while (!message) {
        // The worker keeps its sender until `taken` is set, so the channel must not look abandoned
        // on any pass, even an empty one.
        EXPECT_FALSE(receiver.abandoned());
        message = receiver.try_receive();
    }
    // Must come before the join, as the worker spins until it sees this.
    taken = true;
    EXPECT_EQ(message, std::string(100, 'x'));
    EXPECT_FALSE(receiver.abandoned()) << "with the worker still running";
    worker.join();
    EXPECT_FALSE(receiver.try_receive());
    EXPECT_FALSE(receiver.abandoned());
}

// The yields make it likely that the receiver goes before the send, but do not ensure it; the
// message must be freed in either order. `watch` is read after the join, so the worker's write to
// it is complete.
TEST(Oneshot, WorkerOutlivingItsReceiverFreesItsMessage) {
    auto [sender, receiver] = make_oneshot<std::shared_ptr<std::string>>();
    std::weak_ptr<std::string> watch;
    std::thread worker([sender = std::move(sender), &watch]() mutable {
        auto message = std::make_shared<std::string>(1000, 'x');
        watch = message;
        for (int i = 0; i < 1000; ++i) {
            std::this_thread::yield();
        }
        sender.send(std::move(message));
    });
    { auto dropped = std::move(receiver); }
    worker.join();
    EXPECT_TRUE(watch.expired());
}

TEST(Oneshot, ASenderGoneWithoutSendingAbandonsTheChannel) {
    auto [sender, receiver] = make_oneshot<int>();
    EXPECT_FALSE(receiver.abandoned()) << "a live sender may still send";
    // The lambda owns the sender, which is destroyed with it when the thread ends.
    std::thread worker([sender = std::move(sender)] {});
    worker.join();
    EXPECT_FALSE(receiver.try_receive());
    EXPECT_TRUE(receiver.abandoned());
}

TEST(Oneshot, ASenderReplacedByAssignmentAbandonsItsChannel) {
    auto [first_sender, first_receiver] = make_oneshot<int>();
    auto [second_sender, second_receiver] = make_oneshot<int>();
    // The assignment drops the first channel's sender unsent and leaves `first_sender` feeding the
    // second channel, so the 3 sent below arrives at `second_receiver`.
    first_sender = std::move(second_sender);
    EXPECT_TRUE(first_receiver.abandoned());
    EXPECT_FALSE(second_receiver.abandoned());
    first_sender.send(3);
    EXPECT_EQ(second_receiver.try_receive(), 3);
}

TEST(Oneshot, AMessageSentBeforeTheSenderWentIsNotAbandonment) {
    auto [sender, receiver] = make_oneshot<int>();
    {
        // Moved into the block so that the sender is gone before the receiver first looks, with
        // the 5 still waiting.
        auto leaving = std::move(sender);
        leaving.send(5);
    }
    EXPECT_FALSE(receiver.abandoned());
    EXPECT_EQ(receiver.try_receive(), 5);
    EXPECT_FALSE(receiver.abandoned()) << "after the message was taken, too";
}

} // namespace
} // namespace tovrin::platform
