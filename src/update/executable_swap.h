#pragma once
// Putting a new build in the place of the running executable. A running executable may be
// renamed but not overwritten (Windows), so it is moved aside to its ".old" name first and
// the new file takes its name; a failure of that last rename puts the old one back.

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tovrin::update {

// Where the new build is written before it takes the executable's place.
std::filesystem::path download_file_path(const std::filesystem::path& executable);

// A rename, with the system's text for a failure.
using Rename = std::function<std::expected<void, std::string>(const std::filesystem::path& from,
                                                              const std::filesystem::path& to)>;
std::expected<void, std::string> rename_file(const std::filesystem::path& from,
                                             const std::filesystem::path& to);

// Writes the bytes beside the executable (flushed, with the executable's permissions), then
// swaps them in. The error is "Couldn't write the update: " or "Couldn't replace the app: "
// followed by the reason; after a failure the executable's name still holds a working file.
std::expected<void, std::string> swap_executable(std::string_view bytes,
                                                 const std::filesystem::path& executable,
                                                 const Rename& rename = rename_file);

} // namespace tovrin::update
