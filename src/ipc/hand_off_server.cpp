#include "ipc/hand_off_server.h"

#include "ipc/hand_off_message.h"
#include "ipc/hand_off_reader.h"
#include "ipc/port_file.h"
#include "ipc/token.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace tovrin::ipc {
namespace {

// Writes the port file so that only this user can read the token in it.
void publish(const std::filesystem::path& port_file, std::string_view content) {
    std::error_code ignored;
    // A failure is ignored because the next step then fails as well and the file is just not
    // written.
    std::filesystem::create_directories(port_file.parent_path(), ignored);
    if (platform::make_owner_only_file(port_file)) {
        std::filesystem::path temporary = port_file;
        temporary.replace_extension("tmp");
        (void)platform::write_owned_file(port_file, content, temporary);
    }
}

} // namespace

std::expected<std::unique_ptr<HandOffServer>, std::string>
HandOffServer::start(const std::filesystem::path& data_folder, ReceivedPaths on_received,
                     std::chrono::milliseconds time_limit) {
    auto listener = platform::Listener::open_loopback();
    if (!listener) {
        return std::unexpected(listener.error());
    }
    auto token = make_token();
    if (!token) {
        return std::unexpected(token.error());
    }
    const std::filesystem::path port_file = port_file_path(data_folder);
    publish(port_file, format_port_file(listener->port(), *token));
    return std::make_unique<HandOffServer>(std::move(*listener), std::move(*token), port_file,
                                           std::move(on_received), time_limit);
}

HandOffServer::HandOffServer(platform::Listener listener, std::string token,
                             std::filesystem::path port_file, ReceivedPaths on_received,
                             std::chrono::milliseconds time_limit)
    : listener_(std::move(listener)), token_(std::move(token)), port_file_(std::move(port_file)),
      on_received_(std::move(on_received)), time_limit_(time_limit) {
    thread_ = std::thread([this] { serve(); });
}

HandOffServer::~HandOffServer() {
    {
        const std::lock_guard lock(places_mutex_);
        stopping_ = true;
    }
    place_freed_.notify_all();
    listener_.interrupt();
    thread_.join();
    // Another window may have written the file since: then it is that window's.
    const auto content = platform::read_file(port_file_);
    if (content && *content == format_port_file(port(), token_)) {
        std::error_code ignored;
        std::filesystem::remove(port_file_, ignored);
    }
}

void HandOffServer::serve() {
    while (wait_for_free_place()) {
        auto connection = listener_.accept();
        if (stopping_) {
            break;
        }
        if (!connection) {
            // Out of descriptors, say: wait for some to be freed instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        start_serving(std::move(*connection));
    }
    for (std::thread& thread : connection_threads_) {
        thread.join();
    }
}

bool HandOffServer::wait_for_free_place() {
    std::vector<std::thread::id> ended;
    {
        std::unique_lock lock(places_mutex_);
        place_freed_.wait(lock, [this] { return stopping_ || serving_ < max_connections_served; });
        ended.swap(ended_);
    }
    std::erase_if(connection_threads_, [&ended](std::thread& thread) {
        if (std::ranges::find(ended, thread.get_id()) == ended.end()) {
            return false;
        }
        thread.join();
        return true;
    });
    return !stopping_;
}

// A thread that cannot start closes its connection: that client opens its own window.
void HandOffServer::start_serving(platform::Connection connection) {
    {
        const std::lock_guard lock(places_mutex_);
        ++serving_;
    }
    try {
        connection_threads_.emplace_back(
            [this](platform::Connection accepted) {
                serve_one(std::move(accepted));
                finished(std::this_thread::get_id());
            },
            std::move(connection));
    } catch (const std::system_error&) {
        const std::lock_guard lock(places_mutex_);
        --serving_;
    }
}

void HandOffServer::finished(std::thread::id connection_thread) {
    const std::lock_guard lock(places_mutex_);
    --serving_;
    ended_.push_back(connection_thread);
    place_freed_.notify_one();
}

void HandOffServer::serve_one(platform::Connection connection) {
    const auto deadline = std::chrono::steady_clock::now() + time_limit_;
    HandOffReader reader(token_);
    std::array<char, 8192> buffer{};
    while (reader.status() == HandOffReader::Status::Reading) {
        const auto got = connection.read_some(buffer, deadline);
        if (!got || *got == 0) {
            reader.stop(got.has_value());
            break;
        }
        reader.feed(std::string_view(buffer.data(), *got));
    }
    if (reader.status() != HandOffReader::Status::Accepted) {
        return;
    }
    (void)connection.write_all(accepted_reply, deadline);
    std::vector<std::filesystem::path> paths;
    for (const std::string& text : reader.take_paths()) {
        paths.push_back(platform::path_from_text(text));
    }
    const std::lock_guard lock(received_mutex_);
    on_received_(std::move(paths));
}

} // namespace tovrin::ipc
