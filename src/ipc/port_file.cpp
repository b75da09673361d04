/*
 * Turns a port and a token into one line of text and back, and names the file that holds it.
 * Reading and writing that file is left to the caller.
 */
#include "ipc/port_file.h"

#include "ipc/line_text.h"

#include <charconv>

namespace tovrin::ipc {

std::filesystem::path port_file_path(const std::filesystem::path& data_folder) {
    return data_folder / "instance.port";
}

std::string format_port_file(std::uint16_t port, std::string_view token) {
    return std::to_string(port) + " " + std::string(token);
}

std::optional<PortFileContent> parse_port_file(std::string_view text) {
    text = trim_white_space(text);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view port_text = text.substr(0, blank);
    if (port_text.starts_with('+')) {
        port_text.remove_prefix(1);
    }
    std::uint16_t port = 0;
    const auto [end, error] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    // from_chars stops without an error at the first character that is no digit, so only the end
    // check refuses "80x ab". A port of 65536 comes back as out of range.
    if (port_text.empty() || error != std::errc{} || end != port_text.data() + port_text.size()) {
        return std::nullopt;
    }
    // Only the first blank is dropped: a second one would become part of the token.
    return PortFileContent{.port = port, .token = std::string(text.substr(blank + 1))};
}

} // namespace tovrin::ipc
