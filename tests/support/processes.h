#pragma once

// Process ids for the tests of what writers that are gone leave behind, each machine's own way.

namespace kelvara::testing {

// The id of a process that has ended.
long long a_gone_process();
// The id of a process that runs for as long as the test does.
long long a_running_process();

}  // namespace kelvara::testing
