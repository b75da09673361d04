/*
 * Reads the machine's local wall clock, not UTC, and keeps it down to the minute; seconds are
 * dropped.
 */
#include "platform/local_time.h"

#include <windows.h>

namespace tovrin::platform {

LocalTime local_time_now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {.year = now.wYear,
            .month = now.wMonth,
            .day = now.wDay,
            .hour = now.wHour,
            .minute = now.wMinute};
}

} // namespace tovrin::platform
