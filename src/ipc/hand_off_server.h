#pragma once
// The running window's end of the hand-off: it listens on the loopback interface, publishes
// its port and token in the port file, and serves later launches on threads of its own,
// several at once, so a connection that sends nothing cannot keep a launch from the window.

#include "platform/sockets.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tovrin::ipc {

// Called on a thread of the server with the paths of each accepted launch, in the order sent;
// for one launch at a time, so one launch's paths never mix with another's.
using ReceivedPaths = std::function<void(std::vector<std::filesystem::path>)>;

// One connection is served for this long at most, however it sends, unless the server is
// started with a limit of its own.
inline constexpr std::chrono::seconds connection_time_limit{2};
// Connections served at the same time; a further one waits in the listener's backlog until
// one of them ends, within its time limit.
inline constexpr std::size_t max_connections_served = 32;

class HandOffServer {
public:
    // Fails when no socket can listen. A port file that cannot be written is no failure: the
    // window just cannot be found by later launches.
    static std::expected<std::unique_ptr<HandOffServer>, std::string>
    start(const std::filesystem::path& data_folder, ReceivedPaths on_received,
          std::chrono::milliseconds time_limit = connection_time_limit);

    HandOffServer(platform::Listener listener, std::string token, std::filesystem::path port_file,
                  ReceivedPaths on_received, std::chrono::milliseconds time_limit);
    HandOffServer(const HandOffServer&) = delete;
    HandOffServer& operator=(const HandOffServer&) = delete;
    // Stops listening, waits for the threads (a connection being served ends within its time
    // limit) and removes the port file while it still holds this server's port and token.
    ~HandOffServer();

    std::uint16_t port() const { return listener_.port(); }

private:
    void serve();
    // Waits until fewer than the most connections are served, and joins the threads that
    // ended. False once the server stops.
    bool wait_for_free_place();
    void start_serving(platform::Connection connection);
    void serve_one(platform::Connection connection);
    void finished(std::thread::id connection_thread);

    platform::Listener listener_;
    std::string token_;
    std::filesystem::path port_file_;
    ReceivedPaths on_received_;
    std::chrono::milliseconds time_limit_;
    std::mutex received_mutex_;
    std::atomic<bool> stopping_ = false;
    // The connection threads: started and joined by the listening thread alone.
    std::list<std::thread> connection_threads_;
    // Under `places_mutex_`: how many connections are being served and which threads ended.
    std::mutex places_mutex_;
    std::condition_variable place_freed_;
    std::size_t serving_ = 0;
    std::vector<std::thread::id> ended_;
    std::thread thread_;
};

} // namespace tovrin::ipc
