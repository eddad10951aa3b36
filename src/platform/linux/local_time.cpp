#include "platform/local_time.h"

#include <ctime>

namespace kelvara {

TimeOfDay local_time_of_day() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r, as its answer is not shared with the game's other threads.
    if (!::localtime_r(&now, &local)) return {0, 0};
    return {local.tm_hour, local.tm_min};
}

}  // namespace kelvara
