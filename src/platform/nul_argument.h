#pragma once
// Neither exec nor a Windows command line can carry a NUL: it would end the program's name
// or an argument early, and the child would run with part of what was asked for while the
// start counted as a success. Both systems refuse such a start before creating anything.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::platform {

inline constexpr std::string_view nul_argument_message = "An argument contains a NUL character.";

bool contains_nul(const std::filesystem::path& program, std::span<const std::string> arguments);

} // namespace tovrin::platform
