#pragma once
// The running window's end of the hand-off: it listens on the loopback interface, publishes
// its port and token in the port file, and serves later launches one at a time on a thread
// of its own.

#include "platform/sockets.h"

#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tovrin::ipc {

// Called on the server's thread with the paths of each accepted launch, in the order sent.
using ReceivedPaths = std::function<void(std::vector<std::filesystem::path>)>;

// One connection holds the server for this long at most, however it sends.
inline constexpr std::chrono::seconds connection_time_limit{2};

class HandOffServer {
public:
    // Fails when no socket can listen. A port file that cannot be written is no failure: the
    // window just cannot be found by later launches.
    static std::expected<std::unique_ptr<HandOffServer>, std::string>
    start(const std::filesystem::path& data_folder, ReceivedPaths on_received);

    HandOffServer(platform::Listener listener, std::string token, std::filesystem::path port_file,
                  ReceivedPaths on_received);
    HandOffServer(const HandOffServer&) = delete;
    HandOffServer& operator=(const HandOffServer&) = delete;
    // Stops listening, waits for the thread (a connection being served ends within its time
    // limit) and removes the port file while it still holds this server's port and token.
    ~HandOffServer();

    std::uint16_t port() const { return listener_.port(); }

private:
    void serve();
    void serve_one(platform::Connection connection);

    platform::Listener listener_;
    std::string token_;
    std::filesystem::path port_file_;
    ReceivedPaths on_received_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace tovrin::ipc
