// Loopback TCP on Windows: non-blocking connections waited on with select, a blocking listener
// that closing wakes. Each socket holds a use of Winsock, which counts them.

#include "platform/sockets.h"

#include "platform/win32/os_error.h"

#include <algorithm>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace tovrin::platform {

namespace detail {
// Also gives back the one use of Winsock that new_socket or accept took for this socket, so it
// must run exactly once for each handle.
void close_socket(std::uintptr_t handle) {
    ::closesocket(static_cast<SOCKET>(handle));
    ::WSACleanup();
}
} // namespace detail

namespace {

// The code belongs to the calling thread and a later Winsock call may replace it, so this has to
// come straight after the call that failed.
std::string last_socket_message() {
    return win32::os_message(static_cast<unsigned long>(::WSAGetLastError()));
}

SOCKET socket_of(const detail::SocketHandle& socket) {
    return static_cast<SOCKET>(socket.get());
}

// A new TCP socket with its own use of Winsock.
std::expected<detail::SocketHandle, std::string> new_socket() {
    WSADATA data;
    // WSAStartup returns its error code directly; when it fails, WSAGetLastError cannot be relied
    // on, so the returned number itself is turned into text.
    if (const int started = ::WSAStartup(MAKEWORD(2, 2), &data); started != 0) {
        return std::unexpected(win32::os_message(static_cast<unsigned long>(started)));
    }
    // Without the no-inherit flag a child process could receive a copy of the handle and keep the
    // connection or port open after this program has closed it.
    const SOCKET handle = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                       WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (handle == INVALID_SOCKET) {
        // The text is made before WSACleanup, which could replace the error code it is read from.
        std::string message = last_socket_message();
        ::WSACleanup();
        return std::unexpected(std::move(message));
    }
    return detail::SocketHandle(handle);
}

sockaddr_in loopback_address(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address are stored in network byte order. Port 0, as open_loopback passes, lets
    // bind choose a free port.
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    return address;
}

// From then on recv, send and connect answer WSAEWOULDBLOCK instead of waiting, which is what lets
// their callers wait in wait_for under a deadline.
bool make_non_blocking(SOCKET socket) {
    u_long on = 1;
    return ::ioctlsocket(socket, FIONBIO, &on) == 0;
}

enum class Wait : std::uint8_t { Read, Write };

// Waits until the socket is ready or the deadline passes. A write wait also ends when a
// connect fails, which select reports among the exceptions.
std::expected<void, std::string> wait_for(SOCKET socket, Wait wait, SocketDeadline deadline) {
    // Rounded up, so that a remainder of 300 ns becomes 1 µs and not a zero limit, with which
    // select would return at once.
    const auto left =
        std::chrono::ceil<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return std::unexpected("Timed out");
    }
    // select overwrites the sets it is given, so they are filled anew for each wait. Its first
    // argument is ignored on Windows.
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(socket, &ready);
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(socket, &failed);
    // The limit is split into whole seconds and the rest: 2,500,000 µs gives tv_sec 2 and tv_usec
    // 500,000.
    timeval limit{.tv_sec = static_cast<long>(left.count() / 1'000'000),
                  .tv_usec = static_cast<long>(left.count() % 1'000'000)};
    const int count = wait == Wait::Read ? ::select(0, &ready, nullptr, &failed, &limit)
                                         : ::select(0, nullptr, &ready, &failed, &limit);
    if (count == SOCKET_ERROR) {
        return std::unexpected(last_socket_message());
    }
    if (count == 0) {
        return std::unexpected("Timed out");
    }
    // Success means ready or failed, as both sets count. The caller finds out which by repeating
    // its call or by reading SO_ERROR.
    return {};
}

} // namespace

// Tries recv before looking at the deadline, so data that has already arrived is returned even
// when the deadline has passed. A result of 0 for a non-empty buffer means that the peer has
// finished sending.
std::expected<std::size_t, std::string> Connection::read_some(std::span<char> buffer,
                                                              SocketDeadline deadline) {
    for (;;) {
        // recv takes an int length, so a larger buffer is cut to 1 GiB: a 3 GiB one is filled by
        // at most a third per call.
        const int got = ::recv(socket_of(socket_), buffer.data(),
                               static_cast<int>(std::min<std::size_t>(buffer.size(), 1 << 30)), 0);
        if (got != SOCKET_ERROR) {
            return static_cast<std::size_t>(got);
        }
        if (::WSAGetLastError() != WSAEWOULDBLOCK) {
            return std::unexpected(last_socket_message());
        }
        if (auto waited = wait_for(socket_of(socket_), Wait::Read, deadline); !waited) {
            return std::unexpected(waited.error());
        }
    }
}

// The deadline covers the whole text, not each piece. After an error some of the bytes may already
// have been sent, and the result does not say how many. Empty text succeeds without touching the
// socket.
std::expected<void, std::string> Connection::write_all(std::string_view bytes,
                                                       SocketDeadline deadline) {
    while (!bytes.empty()) {
        const int sent = ::send(socket_of(socket_), bytes.data(),
                                static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 30)), 0);
        if (sent != SOCKET_ERROR) {
            // send may accept only a part: if it takes 4 of 10 bytes, the next round offers the
            // remaining 6.
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (::WSAGetLastError() != WSAEWOULDBLOCK) {
            return std::unexpected(last_socket_message());
        }
        if (auto waited = wait_for(socket_of(socket_), Wait::Write, deadline); !waited) {
            return std::unexpected(waited.error());
        }
    }
    return {};
}

// The listening socket stays in blocking mode, because accept() is meant to wait on it. Every
// early return drops the local handle's owner.
std::expected<Listener, std::string> Listener::open_loopback() {
    auto socket = new_socket();
    if (!socket) {
        return std::unexpected(socket.error());
    }
    const SOCKET handle = socket_of(*socket);
    // No other program may take over the port while this one listens on it.
    BOOL exclusive = TRUE;
    ::setsockopt(handle, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
                 sizeof exclusive);
    sockaddr_in address = loopback_address(0);
    // The longest queue the system allows: a burst of launches while the window is busy waits
    // for it instead of being refused (Windows refuses a connection once the queue is full).
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(handle, SOMAXCONN) != 0) {
        return std::unexpected(last_socket_message());
    }
    // bind was given port 0; this call overwrites the address with the port the system chose,
    // which the Listener then carries.
    int length = sizeof address;
    if (::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::unexpected(last_socket_message());
    }
    return Listener(std::move(*socket), ::ntohs(address.sin_port));
}

// Blocks until a client connects or the listening socket is closed, which comes back as an error.
// The use of Winsock taken first belongs to the new connection and is returned here only if there
// is none.
std::expected<Connection, std::string> Listener::accept() {
    WSADATA data;
    if (const int started = ::WSAStartup(MAKEWORD(2, 2), &data); started != 0) {
        return std::unexpected(win32::os_message(static_cast<unsigned long>(started)));
    }
    const SOCKET handle = ::accept(socket_of(socket_), nullptr, nullptr);
    if (handle == INVALID_SOCKET) {
        std::string message = last_socket_message();
        ::WSACleanup();
        return std::unexpected(std::move(message));
    }
    // Owned before the next step that can fail, so that an early return does not leak the
    // connection.
    detail::SocketHandle connection(handle);
    if (!make_non_blocking(handle)) {
        return std::unexpected(last_socket_message());
    }
    return Connection(std::move(connection));
}

// Closing the socket is what ends a blocked accept() on Windows.
void Listener::interrupt() {
    socket_.close();
}

// Made non-blocking before connecting, as a blocking connect would not keep to the deadline.
std::expected<Connection, std::string> connect_loopback(std::uint16_t port,
                                                        SocketDeadline deadline) {
    auto socket = new_socket();
    if (!socket) {
        return std::unexpected(socket.error());
    }
    const SOCKET handle = socket_of(*socket);
    if (!make_non_blocking(handle)) {
        return std::unexpected(last_socket_message());
    }
    const sockaddr_in address = loopback_address(port);
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // WSAEWOULDBLOCK is the normal answer here: the connection is under way and its outcome
        // comes later.
        if (::WSAGetLastError() != WSAEWOULDBLOCK) {
            return std::unexpected(last_socket_message());
        }
        if (auto waited = wait_for(handle, Wait::Write, deadline); !waited) {
            return std::unexpected(waited.error());
        }
        // The end of the wait does not tell success from failure; SO_ERROR does. It is 0 once
        // connected, or for example WSAECONNREFUSED when nothing listens on the port.
        int error = 0;
        int length = sizeof error;
        if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) !=
            0) {
            return std::unexpected(last_socket_message());
        }
        if (error != 0) {
            return std::unexpected(win32::os_message(static_cast<unsigned long>(error)));
        }
    }
    return Connection(std::move(*socket));
}

} // namespace tovrin::platform
