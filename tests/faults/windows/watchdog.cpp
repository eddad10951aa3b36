// The watchdog on Windows: a timer of the thread pool, which ends the process from its own thread
// however the test's thread is held.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "faults/fault_tools.h"

namespace kelvara::testing {
namespace {

char watchdog_message[512];
HANDLE watchdog_timer = nullptr;

void CALLBACK watchdog_fired(void*, BOOLEAN) {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    const char prefix[] = "\n*** still not finished, so it is taken to hang: ";
    ::WriteFile(error, prefix, sizeof prefix - 1, &written, nullptr);
    ::WriteFile(error, watchdog_message, static_cast<DWORD>(std::strlen(watchdog_message)), &written,
                nullptr);
    ::WriteFile(error, "\n", 1, &written, nullptr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
}

}  // namespace

Watchdog::Watchdog(const std::string& doing, unsigned seconds) {
    std::snprintf(watchdog_message, sizeof watchdog_message, "%s", doing.c_str());
    ::CreateTimerQueueTimer(&watchdog_timer, nullptr, watchdog_fired, nullptr, seconds * 1000, 0,
                            WT_EXECUTEONLYONCE);
}

Watchdog::~Watchdog() {
    // Waits for a callback under way, so none outlives the watchdog.
    if (watchdog_timer) ::DeleteTimerQueueTimer(nullptr, watchdog_timer, INVALID_HANDLE_VALUE);
    watchdog_timer = nullptr;
}

}  // namespace kelvara::testing
