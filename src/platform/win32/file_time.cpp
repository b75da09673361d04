// Last-write times, counted from the Unix epoch like the other systems' stamps.

#include "platform/platform.h"

#include <windows.h>

namespace tovrin::platform {
namespace {

// 100-nanosecond intervals between 1601-01-01 (FILETIME) and 1970-01-01.
constexpr std::int64_t unix_epoch_in_filetime = 116444736000000000;
constexpr std::int64_t ticks_per_second = 10000000;

} // namespace

std::optional<FileTime> last_write_time(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    const std::int64_t ticks =
        static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
            data.ftLastWriteTime.dwLowDateTime) -
        unix_epoch_in_filetime;
    std::int64_t seconds = ticks / ticks_per_second;
    std::int64_t remainder = ticks % ticks_per_second;
    if (remainder < 0) {
        --seconds;
        remainder += ticks_per_second;
    }
    return FileTime{seconds, remainder * 100};
}

} // namespace tovrin::platform
