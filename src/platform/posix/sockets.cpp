// Loopback TCP on POSIX: non-blocking connections waited on with poll, a blocking listener
// that shutdown() wakes.

#include "platform/sockets.h"

#include "platform/posix/os_error.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tovrin::platform {

namespace detail {
// Undoes the widening done in own(): a descriptor such as 7 goes into the handle as an unsigned 7
// and comes back as the same int.
void close_socket(std::uintptr_t handle) {
    ::close(static_cast<int>(handle));
}
} // namespace detail

namespace {

using posix::last_os_message;

// Call it only with a descriptor already checked to be non-negative: a failed call's -1 would turn
// into a huge unsigned handle.
detail::SocketHandle own(int fd) {
    return detail::SocketHandle(static_cast<std::uintptr_t>(fd));
}

int fd_of(const detail::SocketHandle& socket) {
    return static_cast<int>(socket.get());
}

// Port and address are stored in network byte order. Port 0 is meaningful only for bind, where it
// lets the system pick a free port.
sockaddr_in loopback_address(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Waits until the socket is ready for `events` or the deadline passes.
std::expected<void, std::string> wait_for(int fd, short events, SocketDeadline deadline) {
    for (;;) {
        // Worked out afresh on each pass, so interrupted polls do not stretch the deadline.
        // Rounding up keeps 0.3 ms as a 1 ms wait; rounding down would give 0 and report a timeout
        // too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::unexpected("Timed out");
        }
        pollfd entry{.fd = fd, .events = events, .revents = 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        // Errors and hang-ups also count as ready, even when not asked for in `events`. The
        // caller's next call on the socket brings out the actual error.
        if (ready > 0) {
            return {};
        }
        // A result of 0 or an interrupted poll goes round again, and the check at the top decides
        // whether time has run out.
        if (ready < 0 && errno != EINTR) {
            return std::unexpected(last_os_message());
        }
    }
}

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

// Receives first and waits only if nothing is there, so data that has already arrived is returned
// even after the deadline. For a non-empty buffer, a result of 0 means the peer has finished
// sending.
std::expected<std::size_t, std::string> Connection::read_some(std::span<char> buffer,
                                                              SocketDeadline deadline) {
    for (;;) {
        const ssize_t got = ::recv(fd_of(socket_), buffer.data(), buffer.size(), 0);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (!would_block(errno)) {
            return std::unexpected(last_os_message());
        }
        if (auto waited = wait_for(fd_of(socket_), POLLIN, deadline); !waited) {
            return std::unexpected(waited.error());
        }
    }
}

// One deadline covers all the bytes, however many sends they take: if 4 of 10 are accepted, the
// next pass offers the other 6. After an error some bytes may already have gone out, and the
// result does not say how many.
std::expected<void, std::string> Connection::write_all(std::string_view bytes,
                                                       SocketDeadline deadline) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process; with it the send fails with EPIPE.
        const ssize_t sent = ::send(fd_of(socket_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (!would_block(errno)) {
            return std::unexpected(last_os_message());
        }
        if (auto waited = wait_for(fd_of(socket_), POLLOUT, deadline); !waited) {
            return std::unexpected(waited.error());
        }
    }
    return {};
}

std::expected<Listener, std::string> Listener::open_loopback() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::unexpected(last_os_message());
    }
    detail::SocketHandle socket = own(fd);
    sockaddr_in address = loopback_address(0);
    // The longest queue the system allows: a burst of launches while the window is busy waits
    // for it instead of being refused (Windows refuses a connection once the queue is full).
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        return std::unexpected(last_os_message());
    }
    socklen_t length = sizeof address;
    // The bind was to port 0, so the port actually given has to be read back.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::unexpected(last_os_message());
    }
    return Listener(std::move(socket), ntohs(address.sin_port));
}

std::expected<Connection, std::string> Listener::accept() {
    for (;;) {
        // The listener blocks, but the accepted socket must not: read_some and write_all reach
        // their deadline check only when a call reports that it would block.
        const int fd = ::accept4(fd_of(socket_), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            return Connection(own(fd));
        }
        if (errno != EINTR) {
            return std::unexpected(last_os_message());
        }
    }
}

// On Linux a shutdown listening socket makes accept() return at once; the descriptor itself
// stays open, so no other thread can meet a reused one.
void Listener::interrupt() {
    ::shutdown(fd_of(socket_), SHUT_RDWR);
}

std::expected<Connection, std::string> connect_loopback(std::uint16_t port,
                                                        SocketDeadline deadline) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::unexpected(last_os_message());
    }
    detail::SocketHandle socket = own(fd);
    const sockaddr_in address = loopback_address(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS) {
            return std::unexpected(last_os_message());
        }
        if (auto waited = wait_for(fd, POLLOUT, deadline); !waited) {
            return std::unexpected(waited.error());
        }
        // Writable means only that the connection attempt has ended. SO_ERROR tells how, for
        // example ECONNREFUSED when nobody listens on the port, and leaves errno alone, hence
        // os_message(error) below.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            return std::unexpected(last_os_message());
        }
        if (error != 0) {
            return std::unexpected(posix::os_message(error));
        }
    }
    return Connection(std::move(socket));
}

} // namespace tovrin::platform
