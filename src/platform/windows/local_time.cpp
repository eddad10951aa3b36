/*
 * Takes each result from a single GetLocalTime reading, so its fields belong to the same moment.
 */
#include "platform/local_time.h"

#include <windows.h>

namespace kelvara {

TimeOfDay local_time_of_day() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wHour, now.wMinute};
}

LocalDateTime local_date_time_now() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // SYSTEMTIME months run from 1 for January; wDayOfWeek and wMilliseconds are dropped.
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace kelvara
