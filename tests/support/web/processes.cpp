#include "support/processes.h"

#include <unistd.h>

#include <stdexcept>

namespace kelvara::testing {

// A program under node is one process and can start none.
long long a_gone_process() {
    throw std::runtime_error("the browser's tests cannot start a process");
}

long long a_running_process() {
    return ::getpid();
}

}  // namespace kelvara::testing
