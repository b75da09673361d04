#pragma once
// What "--help" and "--version" print.

#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::launch {

// "Tovrin Notepad 1.0.0" and a line break.
std::string version_text(std::string_view product_name, std::string_view version);

// The version line, the command-line forms with their switches, and the folder where the
// settings and the session are kept. `program` is the name the usage lines start with.
std::string usage_text(std::string_view product_name, std::string_view version,
                       std::string_view program, const std::filesystem::path& data_folder);

} // namespace tovrin::launch
