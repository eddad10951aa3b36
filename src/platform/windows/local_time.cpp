/*
 * Takes the wall-clock time from Windows, dropping seconds unrounded: 13:59:59 gives 13 and 59.
 */
#include "platform/local_time.h"

#include <windows.h>

namespace kelvara {

TimeOfDay local_time_of_day() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wHour, now.wMinute};
}

}  // namespace kelvara
