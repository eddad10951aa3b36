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

}  // namespace kelvara
