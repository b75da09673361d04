#pragma once
// Which file a program name stands for, decided before CreateProcessW sees it.

#include <expected>
#include <filesystem>
#include <string>

namespace tovrin::platform::win32 {

// A name with a folder part is used as given. A bare name is looked for in the absolute
// folders of PATH only, in their order; without an extension "name.exe" is tried before
// "name". CreateProcessW's own search would try the program's folder and the current
// folder first, where anyone who can write a file there decides what runs. The error is
// the system's "file not found" message.
std::expected<std::filesystem::path, std::string>
find_program(const std::filesystem::path& program);

} // namespace tovrin::platform::win32
