#pragma once
// What a later launch sends to the running window, and the window's answer.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::ipc {

inline constexpr std::string_view accepted_reply = "OK\n";

// The greeting with the token, one line per path, "END".
std::string hand_off_message(std::string_view token, std::span<const std::string> paths);

// A path as the running window is to open it: its canonical form; when there is none (a
// file not made yet) the current folder joined with it; when even that is unknown, the path
// as given.
std::string absolute_path_text(const std::filesystem::path& path);

// Whether the first line of the answer is the window's "OK".
bool is_accepted_reply(std::string_view reply);

} // namespace tovrin::ipc
