#include "platform/show_in_folder.h"

#include <array>
#include <cstdio>

namespace tovrin::platform {
namespace {

// $1 is the D-Bus argument holding the file's URI, $2 the folder: data, never script text.
constexpr const char* show_or_open_folder =
    "/usr/bin/gdbus call --session --timeout 5 --dest org.freedesktop.FileManager1 "
    "--object-path /org/freedesktop/FileManager1 "
    "--method org.freedesktop.FileManager1.ShowItems \"$1\" '' >/dev/null 2>&1 "
    "|| exec /usr/bin/xdg-open \"$2\" >/dev/null 2>&1";

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// Every byte outside the unreserved characters and "/" percent-encoded.
std::string file_uri(const std::filesystem::path& absolute_path) {
    std::string uri = "file://";
    for (const char byte : absolute_path.native()) {
        const auto c = static_cast<unsigned char>(byte);
        if (unreserved(c)) {
            uri += byte;
        } else {
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", c);
            uri += escaped.data();
        }
    }
    return uri;
}

} // namespace

std::optional<ProgramCall> show_in_folder_call(const std::filesystem::path& file) {
    // The URI holds no quote or backslash once encoded, so it cannot end the D-Bus array text.
    return ProgramCall{.program = "/bin/sh",
                       .arguments = {"-c", show_or_open_folder, "sh", "['" + file_uri(file) + "']",
                                     file.parent_path().native()}};
}

} // namespace tovrin::platform
