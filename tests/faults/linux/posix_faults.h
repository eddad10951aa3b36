#pragma once

// What the fault tests can do only on Linux: a disk that fills up, permissions that bind or not, and
// children forked from a process with one thread.

#include <sys/resource.h>

#include <csignal>

namespace kelvara::testing {

// A disk with only `room` bytes left for any file: writes past it fail part-way with EFBIG, as on
// a full disk. The limit and the signal are restored when it goes.
class FullDisk {
  public:
    explicit FullDisk(rlim_t room);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Whether file permissions bind this process (they do not bind root).
bool permissions_bind();

// Whether this process runs a single thread, so that a child forked from it finds no lock held by a
// thread it does not have. Tests that fork need it; ctest runs each test in a process of its own.
bool only_thread();
constexpr const char* not_only_thread =
    "other threads run in this process (left by earlier tests): run this test on its own, as ctest does";

}  // namespace kelvara::testing
