#pragma once

// The computer's clock as the player's desktop shows it; each machine defines this in its own folder
// (linux/local_time.cpp).

namespace kelvara {

struct TimeOfDay {
    int hour;    // 0..23
    int minute;  // 0..59
};

// The local time of day now, in the desktop's time zone.
TimeOfDay local_time_of_day();

// A moment on the desktop's calendar and clock, to the second.
struct LocalDateTime {
    int year = 0, month = 0, day = 0;      // 1..12, 1..31
    int hour = 0, minute = 0, second = 0;  // 0..23, 0..59, 0..60 (a leap second)

    bool operator==(const LocalDateTime&) const = default;
};

// The local date and time now, in the desktop's time zone; the start of 1970 should the clock be
// unreadable.
LocalDateTime local_date_time_now();

}  // namespace kelvara
