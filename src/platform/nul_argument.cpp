/*
 * Searches a program path and its arguments for an embedded NUL.
 */
#include "platform/nul_argument.h"

#include <algorithm>

namespace tovrin::platform {

bool contains_nul(const std::filesystem::path& program, std::span<const std::string> arguments) {
    // The path is searched in its own character type, wchar_t on Windows and char on Linux.
    if (program.native().find(std::filesystem::path::value_type{}) !=
        std::filesystem::path::string_type::npos) {
        return true;
    }
    return std::ranges::any_of(arguments, [](const std::string& argument) {
        return argument.find('\0') != std::string::npos;
    });
}

} // namespace tovrin::platform
