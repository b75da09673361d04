#pragma once
// TCP on the loopback interface, for the hand-off between two launches of the program. Every
// wait ends at a deadline, so no peer can hold a thread for longer than its caller allows.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tovrin::platform {

using SocketDeadline = std::chrono::steady_clock::time_point;

namespace detail {

// Closes the system's socket (and on Windows ends this socket's use of Winsock).
void close_socket(std::uintptr_t handle);

// The system's socket handle (a descriptor on POSIX, a SOCKET on Windows), closed once. The
// handle is atomic because a listener is closed from one thread while another waits on it.
class SocketHandle {
public:
    static constexpr std::uintptr_t none = ~std::uintptr_t{0};

    explicit SocketHandle(std::uintptr_t handle) : handle_(handle) {}
    SocketHandle(SocketHandle&& other) noexcept : handle_(other.handle_.exchange(none)) {}
    SocketHandle& operator=(SocketHandle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_.exchange(none);
        }
        return *this;
    }
    ~SocketHandle() { close(); }

    std::uintptr_t get() const { return handle_; }
    void close() {
        if (const std::uintptr_t handle = handle_.exchange(none); handle != none) {
            close_socket(handle);
        }
    }

private:
    std::atomic<std::uintptr_t> handle_;
};

} // namespace detail

// One end of a connection.
class Connection {
public:
    explicit Connection(detail::SocketHandle socket) : socket_(std::move(socket)) {}

    // Waits for bytes until the deadline and reads what has come, at most buffer.size(); 0
    // when the other end has finished sending. A deadline that passes first is an error.
    std::expected<std::size_t, std::string> read_some(std::span<char> buffer,
                                                      SocketDeadline deadline);
    // Sends all of the bytes, or fails when the deadline passes first.
    std::expected<void, std::string> write_all(std::string_view bytes, SocketDeadline deadline);

private:
    detail::SocketHandle socket_;
};

// A listening socket on 127.0.0.1.
class Listener {
public:
    // On a port the system picks, with a backlog of 128.
    static std::expected<Listener, std::string> open_loopback();

    std::uint16_t port() const { return port_; }
    // Waits for the next connection. Fails for a failed accept and, at once and from then
    // on, after interrupt().
    std::expected<Connection, std::string> accept();
    // Ends a wait in accept() on another thread. Call it once, from the thread that owns the
    // listener, before that thread is joined.
    void interrupt();

private:
    Listener(detail::SocketHandle socket, std::uint16_t port)
        : socket_(std::move(socket)), port_(port) {}

    detail::SocketHandle socket_;
    std::uint16_t port_ = 0;
};

// Connects to 127.0.0.1 at the port, giving up at the deadline.
std::expected<Connection, std::string> connect_loopback(std::uint16_t port,
                                                        SocketDeadline deadline);

} // namespace tovrin::platform
