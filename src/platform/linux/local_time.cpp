#include "platform/local_time.h"

#include <ctime>

namespace kelvara {
namespace {

// localtime_r, as its answer is not shared with the game's other threads.
bool local_now(std::tm& local) {
    const std::time_t now = std::time(nullptr);
    return ::localtime_r(&now, &local) != nullptr;
}

}  // namespace

TimeOfDay local_time_of_day() {
    std::tm local{};
    if (!local_now(local)) return {0, 0};
    return {local.tm_hour, local.tm_min};
}

LocalDateTime local_date_time_now() {
    std::tm local{};
    if (!local_now(local)) return {1970, 1, 1, 0, 0, 0};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace kelvara
