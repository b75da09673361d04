/*
 * Reads the system clock and breaks it down into local calendar fields, to the minute.
 */
#include "platform/local_time.h"

#include <ctime>
#include <time.h>

namespace tovrin::platform {

LocalTime local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return {.year = parts.tm_year + 1900,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min};
}

} // namespace tovrin::platform
