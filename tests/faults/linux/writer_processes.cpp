/*
 * Forks a writer that sends each finished write as a raw Report through a pipe, kills it after a
 * given time when its rounds are endless, and gathers what it had reported. The parent first waits
 * for the 'r' report, so that time counts from when the writer is ready, and it reads the other
 * reports once the child has ended.
 */
#include "faults/writer_processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "faults/linux/posix_faults.h"

namespace kelvara::testing {

WritersFolder::WritersFolder() {
    std::string pattern = "/dev/shm/kelvara-kills-XXXXXX";
    // On success mkdtemp has replaced the X's in place, so pattern then holds the real path.
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        fallback_.emplace();
        path_ = fallback_->path();
    }
}

WritersFolder::~WritersFolder() {
    std::error_code ignored;
    if (!fallback_) std::filesystem::remove_all(path_, ignored);
}

// Each writer is forked from this one thread: another thread could hold a lock the child needs.
std::optional<std::string> writers_cannot_start() {
    if (only_thread()) return std::nullopt;
    return not_only_thread;
}

WriterEnd run_writer(const std::string& folder, int first, int rounds, std::chrono::microseconds life,
                     Reported& reported) {
    int report_pipe[2];
    if (::pipe(report_pipe) != 0) return {WriterEnd::other, "no pipe"};
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a writer: " << std::strerror(errno);
        ::close(report_pipe[0]);
        ::close(report_pipe[1]);
        return {WriterEnd::other, "not started"};
    }
    if (child == 0) {
        ::close(report_pipe[0]);
        ::_exit(write_in_a_loop(folder, first, rounds, [&](const Report& r) {
            return ::write(report_pipe[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        }));
    }
    ::close(report_pipe[1]);
    Report r{};
    // Turns false at the end of the pipe, which comes once the child is gone because the parent
    // has closed its own write end.
    const auto next_report = [&] {
        return ::read(report_pipe[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    };
    const bool ready = next_report() && r.what == 'r';
    if (ready && rounds < 0) {
        std::this_thread::sleep_for(life);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    while (next_report()) reported.take(r);
    ::close(report_pipe[0]);
    if (!ready) return {WriterEnd::other, "never ready (status " + std::to_string(status) + ")"};
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {WriterEnd::killed, "killed"};
    if (WIFEXITED(status) && WEXITSTATUS(status) == writer_done) return {WriterEnd::done, "done"};
    // Reached by a writer that stopped itself with report_failed or message_shown, and by one
    // ended by a signal other than SIGKILL.
    return {WriterEnd::other, "status " + std::to_string(status)};
}

}  // namespace kelvara::testing
