/*
 * Builds the text a later launch sends and judges the answer it gets, using the same greeting and
 * end line as HandOffReader.
 */
#include "ipc/hand_off_message.h"

#include "ipc/hand_off_reader.h"
#include "ipc/line_text.h"
#include "platform/platform.h"

#include <system_error>

namespace tovrin::ipc {

std::string hand_off_message(std::string_view token, std::span<const std::string> paths) {
    // Token "abc" and path "/a" give "TOVRIN abc\n/a\nEND\n".
    std::string message = std::string(greeting_prefix) + std::string(token) + "\n";
    for (const std::string& path : paths) {
        message += path;
        message += '\n';
    }
    message += end_line;
    message += '\n';
    return message;
}

std::string absolute_path_text(const std::filesystem::path& path) {
    if (auto canonical = platform::canonical_path(path)) {
        return platform::path_to_text(*canonical);
    }
    std::error_code error;
    // Joining leaves a path that is already absolute as it is.
    const std::filesystem::path current = std::filesystem::current_path(error);
    return platform::path_to_text(error ? path : current / path);
}

bool is_accepted_reply(std::string_view reply) {
    // "OK\r\n" is accepted; "OKAY" and an empty reply are not.
    return trim_white_space(reply.substr(0, reply.find('\n'))) == "OK";
}

} // namespace tovrin::ipc
