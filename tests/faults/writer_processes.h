#pragma once

// Writers started as processes of their own and killed at a moment the test chooses, each machine its
// own way: forked and sent SIGKILL on Linux (linux/writer_processes.cpp), started with CreateProcess
// and ended with TerminateProcess on Windows (windows/writer_processes.cpp).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "faults/killed_writer.h"
#include "support/temp_folder.h"

namespace kelvara::testing {

// A fresh folder for the writers' files, removed with everything in it at the end: in memory where
// the machine has such a folder (a killed process leaves in the page cache exactly what it leaves on
// a disk, and the syncs that make each write last cost nothing there, so the writers get through more
// writes between kills), the usual temporary folder elsewhere.
class WritersFolder {
  public:
    WritersFolder();
    ~WritersFolder();
    WritersFolder(const WritersFolder&) = delete;
    WritersFolder& operator=(const WritersFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  private:
    std::string path_;
    std::optional<TempFolder> fallback_;
};

// Why writers cannot be started from this process; nothing when they can.
std::optional<std::string> writers_cannot_start();

struct WriterEnd {
    enum { done, killed, other } how = other;  // done: it ended by itself with writer_done
    std::string status;                        // how it ended, for a person to read
};

// Starts a writer on the folder from catch `first` for `rounds` rounds; for ever ones, once it is
// ready, lets it write for `life` and kills it. What it reported goes into `reported`.
WriterEnd run_writer(const std::string& folder, int first, int rounds, std::chrono::microseconds life,
                     Reported& reported);

}  // namespace kelvara::testing
