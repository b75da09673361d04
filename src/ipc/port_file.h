#pragma once
// The port file in the data folder, by which a later launch finds the running window: one
// line without a line break, the port, one blank and the token.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::ipc {

struct PortFileContent {
    std::uint16_t port = 0;
    std::string token;
};

std::filesystem::path port_file_path(const std::filesystem::path& data_folder);

std::string format_port_file(std::uint16_t port, std::string_view token);

// Trimmed of white space, split at the first blank; the port is decimal with an optional
// "+" and must fit 16 bits, the token is the rest. Nothing when either is wrong.
std::optional<PortFileContent> parse_port_file(std::string_view text);

} // namespace tovrin::ipc
