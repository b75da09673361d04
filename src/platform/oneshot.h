#pragma once
// A channel for exactly one message from a worker thread to the UI thread. The receiver
// polls without blocking; when the receiver is dropped, the send becomes a no-op, so a
// worker never needs to know whether anyone still waits for it. A sender that goes away
// without sending leaves the channel abandoned, which the receiver can tell from a message
// that has not arrived yet.

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace tovrin::platform {

template <typename T>
class OneshotSender;
template <typename T>
class OneshotReceiver;
template <typename T>
std::pair<OneshotSender<T>, OneshotReceiver<T>> make_oneshot();

namespace oneshot_detail {

template <typename T>
struct Slot {
    std::mutex mutex;
    std::optional<T> message;
    bool receiver_alive = true;
    bool abandoned = false;
};

} // namespace oneshot_detail

template <typename T>
class OneshotSender {
public:
    OneshotSender(OneshotSender&&) noexcept = default;
    OneshotSender& operator=(OneshotSender&& other) noexcept {
        if (this != &other) {
            abandon();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    ~OneshotSender() { abandon(); }

    // Only the first send delivers anything; the message is dropped when the receiver is
    // gone.
    void send(T message) {
        send(std::move(message), [] {});
    }

    // As send, and after a delivery `on_delivered` runs while the receiver cannot go away,
    // so that it may wake whoever holds the receiver: an owner that outlives its receivers
    // is never called once they are gone.
    template <typename OnDelivered>
    void send(T message, OnDelivered&& on_delivered) {
        const std::shared_ptr<oneshot_detail::Slot<T>> slot = std::move(slot_);
        if (!slot) {
            return;
        }
        const std::lock_guard lock(slot->mutex);
        if (slot->receiver_alive) {
            slot->message.emplace(std::move(message));
            std::forward<OnDelivered>(on_delivered)();
        }
    }

private:
    friend std::pair<OneshotSender<T>, OneshotReceiver<T>> make_oneshot<T>();
    explicit OneshotSender(std::shared_ptr<oneshot_detail::Slot<T>> slot)
        : slot_(std::move(slot)) {}

    // A sender that still holds its slot has not sent.
    void abandon() {
        if (!slot_) {
            return;
        }
        {
            const std::lock_guard lock(slot_->mutex);
            slot_->abandoned = true;
        }
        slot_.reset();
    }

    std::shared_ptr<oneshot_detail::Slot<T>> slot_;
};

template <typename T>
class OneshotReceiver {
public:
    OneshotReceiver(OneshotReceiver&&) noexcept = default;
    OneshotReceiver& operator=(OneshotReceiver&& other) noexcept {
        if (this != &other) {
            close();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    ~OneshotReceiver() { close(); }

    // The message if it has arrived; never blocks. Gives the message out once.
    std::optional<T> try_receive() {
        if (!slot_) {
            return std::nullopt;
        }
        const std::lock_guard lock(slot_->mutex);
        return std::exchange(slot_->message, std::nullopt);
    }

    // The sender went away without sending: no message will ever arrive.
    bool abandoned() const {
        if (!slot_) {
            return false;
        }
        const std::lock_guard lock(slot_->mutex);
        return slot_->abandoned;
    }

private:
    friend std::pair<OneshotSender<T>, OneshotReceiver<T>> make_oneshot<T>();
    explicit OneshotReceiver(std::shared_ptr<oneshot_detail::Slot<T>> slot)
        : slot_(std::move(slot)) {}

    void close() {
        if (!slot_) {
            return;
        }
        std::optional<T> unread;
        {
            const std::lock_guard lock(slot_->mutex);
            slot_->receiver_alive = false;
            unread = std::move(slot_->message);
        }
        slot_.reset();
    }

    std::shared_ptr<oneshot_detail::Slot<T>> slot_;
};

template <typename T>
std::pair<OneshotSender<T>, OneshotReceiver<T>> make_oneshot() {
    auto slot = std::make_shared<oneshot_detail::Slot<T>>();
    return {OneshotSender<T>(slot), OneshotReceiver<T>(slot)};
}

} // namespace tovrin::platform
