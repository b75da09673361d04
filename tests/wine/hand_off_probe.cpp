// Both ends of the hand-off in a Windows process of their own, for a test across two processes.
//   hand_off_probe serve DATA_FOLDER      serves until one launch has handed over, prints its
//                                         paths one a line, then "port file removed" or "port
//                                         file left" after the server has ended
//   hand_off_probe send DATA_FOLDER PATH... hands the paths over; prints "accepted" or "refused"

#include "ipc/hand_off_client.h"
#include "ipc/hand_off_server.h"
#include "ipc/port_file.h"
#include "platform/platform.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tovrin;

int serve(const std::filesystem::path& data_folder) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<std::vector<std::filesystem::path>> received;
    auto server =
        ipc::HandOffServer::start(data_folder, [&](std::vector<std::filesystem::path> paths) {
            std::lock_guard lock(mutex);
            received = std::move(paths);
            arrived.notify_all();
        });
    if (!server) {
        std::printf("no server: %s\n", server.error().c_str());
        return 1;
    }
    {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::seconds(60),
                              [&] { return received.has_value(); })) {
            std::printf("nothing arrived\n");
            return 1;
        }
        for (const std::filesystem::path& path : *received) {
            std::printf("%s\n", platform::path_to_text(path).c_str());
        }
    }
    server->reset();
    const bool removed = !std::filesystem::exists(ipc::port_file_path(data_folder));
    std::printf("%s\n", removed ? "port file removed" : "port file left");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto arguments = platform::command_line_arguments(argc, argv);
    if (arguments.size() >= 2 && arguments[0] == "serve") {
        return serve(arguments[1]);
    }
    if (arguments.size() >= 2 && arguments[0] == "send") {
        const std::vector<std::filesystem::path> files(arguments.begin() + 2, arguments.end());
        const bool accepted = ipc::hand_off_to_running_window(arguments[1], files);
        std::printf("%s\n", accepted ? "accepted" : "refused");
        return accepted ? 0 : 1;
    }
    std::printf("usage: hand_off_probe serve DATA_FOLDER | send DATA_FOLDER PATH...\n");
    return 2;
}
