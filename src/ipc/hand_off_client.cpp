#include "ipc/hand_off_client.h"

#include "ipc/hand_off_message.h"
#include "ipc/port_file.h"
#include "platform/platform.h"
#include "platform/sockets.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::ipc {
namespace {

constexpr std::size_t answer_buffer_bytes = 8 * 1024;

// The answer's first line, or what came before the window closed the connection.
std::optional<std::string> read_answer(platform::Connection& connection,
                                       std::chrono::milliseconds time_limit) {
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    std::array<char, answer_buffer_bytes> buffer{};
    std::string answer;
    while (answer.find('\n') == std::string::npos && answer.size() < buffer.size()) {
        const auto got = connection.read_some(buffer, deadline);
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        answer.append(buffer.data(), *got);
    }
    return answer;
}

} // namespace

bool hand_off_to_running_window(const std::filesystem::path& data_folder,
                                std::span<const std::filesystem::path> files, HandOffWaits waits) {
    const auto text = platform::read_file(port_file_path(data_folder));
    if (!text) {
        return false;
    }
    const auto content = parse_port_file(*text);
    if (!content) {
        return false;
    }
    auto connection =
        platform::connect_loopback(content->port, std::chrono::steady_clock::now() + waits.connect);
    if (!connection) {
        return false;
    }
    std::vector<std::string> paths;
    for (const std::filesystem::path& file : files) {
        paths.push_back(absolute_path_text(file));
    }
    if (!connection->write_all(hand_off_message(content->token, paths),
                               std::chrono::steady_clock::now() + waits.answer)) {
        return false;
    }
    const auto answer = read_answer(*connection, waits.answer);
    return answer && is_accepted_reply(*answer);
}

} // namespace tovrin::ipc
