#pragma once
// Starting a worker thread that sends its one message, and taking that message in the frame.

#include "doc/oneshot.h"

#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace tovrin::app {

// A worker that cannot even report, because it ran out of memory or the like, sends
// `on_failure` instead. Nothing when no thread could be started.
template <typename T, typename Work>
std::optional<OneshotReceiver<T>> start_worker(Work work, T on_failure,
                                               std::function<void()> wake) {
    auto [sender, receiver] = make_oneshot<T>();
    try {
        std::thread([sender = std::move(sender), work = std::move(work),
                     on_failure = std::move(on_failure), wake = std::move(wake)]() mutable {
            try {
                sender.send(work(), wake);
            } catch (const std::exception&) {
                sender.send(std::move(on_failure), wake);
            }
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return std::move(receiver);
}

// The message, or what a worker that went away without one stands for. The receiver is
// dropped once it has given its message.
template <typename T>
std::optional<T> take(std::optional<OneshotReceiver<T>>& receiver, T when_abandoned) {
    std::optional<T> message = receiver->try_receive();
    if (!message && receiver->abandoned()) {
        message = std::move(when_abandoned);
    }
    if (message) {
        receiver.reset();
    }
    return message;
}

} // namespace tovrin::app
