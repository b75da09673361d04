#pragma once
// TCP on the loopback interface, for the hand-off between two launches of the program. Every
// wait ends at a deadline, so no peer can hold a thread for longer than its caller allows.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::platform {

using SocketDeadline = std::chrono::steady_clock::time_point;

namespace detail {
// The system's socket, closed when it is destroyed.
struct OpenSocket;
} // namespace detail
using SocketOwner = std::unique_ptr<detail::OpenSocket>;

// One end of a connection.
class Connection {
public:
    explicit Connection(SocketOwner socket);
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    ~Connection();

    // Waits for bytes until the deadline and reads what has come, at most buffer.size(); 0
    // when the other end has finished sending. A deadline that passes first is an error.
    std::expected<std::size_t, std::string> read_some(std::span<char> buffer,
                                                      SocketDeadline deadline);
    // Sends all of the bytes, or fails when the deadline passes first.
    std::expected<void, std::string> write_all(std::string_view bytes, SocketDeadline deadline);

private:
    SocketOwner socket_;
};

// A listening socket on 127.0.0.1.
class Listener {
public:
    Listener(Listener&&) noexcept;
    Listener& operator=(Listener&&) noexcept;
    ~Listener();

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
    Listener(SocketOwner socket, std::uint16_t port);

    SocketOwner socket_;
    std::uint16_t port_ = 0;
};

// Connects to 127.0.0.1 at the port, giving up at the deadline.
std::expected<Connection, std::string> connect_loopback(std::uint16_t port,
                                                        SocketDeadline deadline);

} // namespace tovrin::platform
