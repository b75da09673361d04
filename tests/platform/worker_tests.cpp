/*
 * Tests a worker that runs a function on another thread and hands its one result back to a polling
 * owner. When the work throws, a second function turns the exception's text into an answer; if no
 * answer can come, the owner gets the fallback it passed in. State is shared with the work through
 * shared pointers where a detached thread may outlive the scope, and by reference where the thread
 * is joined or never starts.
 */
#include "platform/worker.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace tovrin::platform {
namespace {

using namespace std::chrono_literals;
using Answer = std::expected<int, std::string>;

Answer failed_with(std::string text) {
    return std::unexpected("failed: " + std::move(text));
}

// Takes the place of the thread start and fails with the kind of error std::thread throws when the
// system has no thread to give.
std::thread refuse(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Polls as the frame does, until the message is there or a generous while has passed.
std::optional<Answer> wait_for(Worker<Answer>& worker, Answer when_abandoned) {
    // 2000 rounds of 5 ms allow about ten seconds.
    for (int i = 0; i < 2000; ++i) {
        if (std::optional<Answer> answer = worker.receive_or(when_abandoned)) {
            return answer;
        }
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

TEST(Worker, SendsWhatTheWorkReturnsAndWakesAfterwards) {
    auto woken = std::make_shared<std::atomic<int>>(0);
    std::optional<Worker<Answer>> worker = start_worker<Answer>(
        [] { return Answer(42); }, failed_with, {.wake = [woken] { ++*woken; }});
    ASSERT_TRUE(worker);
    EXPECT_EQ(wait_for(*worker, Answer(-1)), Answer(42));
    EXPECT_EQ(*woken, 1);
}

// The exception's text reaches failed_with, giving "failed: disk gone". When that function throws
// as well there is no message to send, so the poll yields its fallback of -1, a value the work
// could not have produced.
TEST(Worker, AFailingWorkSendsItsFailureAndAFailingFailureAbandons) {
    std::optional<Worker<Answer>> thrown = start_worker<Answer>(
        []() -> Answer { throw std::runtime_error("disk gone"); }, failed_with);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(wait_for(*thrown, Answer(-1)), failed_with("disk gone"));

    std::optional<Worker<Answer>> twice =
        start_worker<Answer>([]() -> Answer { throw std::runtime_error("disk gone"); },
                             [](const std::string&) -> Answer { throw std::bad_alloc(); });
    ASSERT_TRUE(twice);
    EXPECT_EQ(wait_for(*twice, Answer(-1)), Answer(-1));
    EXPECT_TRUE(twice->abandoned());
}

TEST(Worker, AThreadThatCannotStartIsNoWorkerOrAFailureThereAtOnce) {
    bool ran = false;
    const auto work = [&ran] {
        ran = true;
        return Answer(1);
    };
    EXPECT_FALSE(start_worker<Answer>(work, failed_with, {.start = refuse}));

    std::optional<Worker<Answer>> failed = start_worker<Answer>(
        work, failed_with, {.no_thread = WhenNoThread::SendsFailure, .start = refuse});
    ASSERT_TRUE(failed);
    // Asked once, without polling: the failure must be there already when start_worker returns.
    const std::optional<Answer> answer = failed->try_receive();
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->has_value());
    EXPECT_TRUE(answer->error().starts_with("failed: ")) << answer->error();
    EXPECT_GT(answer->error().size(), std::string("failed: ").size()) << "the system's reason";
    EXPECT_FALSE(ran);
}

// A joined worker's owner waits for it when it lets go; a detached one's does not.
TEST(Worker, DroppingAJoinedWorkerWaitsForItAndADetachedOneDoesNot) {
    std::atomic<bool> finished = false;
    {
        std::optional<Worker<Answer>> joined = start_worker<Answer>(
            [&finished] {
                // Long enough that the flag would still be false if letting go did not wait.
                std::this_thread::sleep_for(50ms);
                finished = true;
                return Answer(1);
            },
            failed_with, {.end = WorkerEnd::Joined});
        ASSERT_TRUE(joined);
    }
    EXPECT_TRUE(finished);

    auto release = std::make_shared<std::atomic<bool>>(false);
    {
        std::optional<Worker<Answer>> detached = start_worker<Answer>(
            [release] {
                // Spins until the flag is set after the block, so a drop that waited here would
                // never return.
                while (!*release) {
                    std::this_thread::yield();
                }
                return Answer(2);
            },
            failed_with);
        ASSERT_TRUE(detached);
    }
    *release = true;
    // The work's copy of the flag goes with the thread.
    for (int i = 0; i < 2000 && release.use_count() > 1; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(release.use_count(), 1);
}

TEST(Worker, TakeDropsTheWorkerOnceItHasAnswered) {
    auto [sender, receiver] = make_oneshot<Answer>();
    std::optional<Worker<Answer>> worker(std::in_place, std::move(receiver));
    // With nothing sent yet, take gives nothing and keeps the worker; once 7 is sent, the next
    // call returns it and empties the optional.
    EXPECT_FALSE(take(worker, Answer(-1)));
    EXPECT_TRUE(worker);
    sender.send(Answer(7));
    EXPECT_EQ(take(worker, Answer(-1)), Answer(7));
    EXPECT_FALSE(worker);
}

} // namespace
} // namespace tovrin::platform
