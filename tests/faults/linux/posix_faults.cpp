/*
 * Puts limits on the whole process for as long as an object lives: an alarm that ends a test that
 * hangs, and a file size limit that acts as a full disk. Both work through signal dispositions,
 * which all code in the process shares.
 */
#include "faults/linux/posix_faults.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "faults/fault_tools.h"

namespace kelvara::testing {
namespace {

char watchdog_message[512];

// Runs as a signal handler, so it keeps to write, strlen and _exit and formats nothing.
extern "C" void watchdog_fired(int) {
    const char prefix[] = "\n*** still not finished, so it is taken to hang: ";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = ::write(STDERR_FILENO, watchdog_message, std::strlen(watchdog_message));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(3);
}

}  // namespace

Watchdog::Watchdog(const std::string& doing, unsigned seconds) {
    std::snprintf(watchdog_message, sizeof watchdog_message, "%s", doing.c_str());
    std::signal(SIGALRM, watchdog_fired);
    ::alarm(seconds);
}

Watchdog::~Watchdog() {
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

FullDisk::FullDisk(rlim_t room) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ would kill the process; ignored, it lets the write fail with EFBIG.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit drops, so the destructor can raise it again without root.
    limited.rlim_cur = room;
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
}

bool permissions_bind() {
    return ::geteuid() != 0;
}

bool only_thread() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8) == 1;
    return false;
}

}  // namespace kelvara::testing
