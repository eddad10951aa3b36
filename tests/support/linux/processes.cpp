#include "support/processes.h"

#include <sys/wait.h>
#include <unistd.h>

namespace kelvara::testing {

long long a_gone_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// init runs as long as the machine does.
long long a_running_process() {
    return 1;
}

}  // namespace kelvara::testing
