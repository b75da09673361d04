#pragma once
// The system's wall clock in its local time zone, to the minute.

namespace tovrin::platform {

struct LocalTime {
    int year = 0;
    // 1 to 12.
    int month = 1;
    // 1 to 31.
    int day = 1;
    // 0 to 23.
    int hour = 0;
    int minute = 0;
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

LocalTime local_time_now();

} // namespace tovrin::platform
