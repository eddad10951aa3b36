#include "faults/writer_processes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/windows/wide_paths.h"

namespace kelvara::testing {

namespace {

// What TerminateProcess makes a killed writer's exit code: none a writer ends with by itself.
constexpr UINT killed_code = 0xdead;

struct HandleClose {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleClose>;

// A command line argument as the C run-time splits them: quoted, its quotes and the backslashes
// before them escaped.
std::wstring command_argument(std::wstring_view argument) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

// A writer process, started and waiting on its standard input to be told which catch to start from.
struct Writer {
    Handle process;
    Handle orders;   // its standard input
    Handle reports;  // its standard output

    ~Writer() {
        if (!process) return;
        // One never told where to start ends when its orders end.
        orders.reset();
        if (::WaitForSingleObject(process.get(), 10'000) != WAIT_OBJECT_0)
            ::TerminateProcess(process.get(), 1);
    }
    Writer() = default;
    Writer(Writer&&) = default;
    Writer& operator=(Writer&&) = default;
};

// A pipe whose one end a child is given: only for as long as the child is being made is that end
// inheritable, so no other writer started later holds it open too (which would keep the pipe from
// ending when its writer is killed).
struct Pipe {
    Handle ours, theirs;
};
std::optional<Pipe> pipe_to_child(bool child_writes) {
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!::CreatePipe(&read_end, &write_end, nullptr, 0)) return std::nullopt;
    return child_writes ? Pipe{Handle(read_end), Handle(write_end)}
                        : Pipe{Handle(write_end), Handle(read_end)};
}

std::optional<Writer> start_writer(const std::string& folder) {
    std::optional<Pipe> orders = pipe_to_child(false), reports = pipe_to_child(true);
    if (!orders || !reports) return std::nullopt;
    const std::wstring program = wide_text(KELVARA_RECORD_WRITER).value_or(L"");
    std::wstring command =
        command_argument(program) + L" " + command_argument(wide_text(folder).value_or(L""));
    ::SetHandleInformation(orders->theirs.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    ::SetHandleInformation(reports->theirs.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = orders->theirs.get();
    startup.hStdOutput = reports->theirs.get();
    PROCESS_INFORMATION started{};
    // Wine, busy starting many processes at once, now and then fails a start with an internal
    // error that the next try does not meet: a writer that never started is no finding of the test.
    bool made = false;
    for (int attempt = 0; attempt < 5 && !made; ++attempt) {
        if (attempt > 0) ::Sleep(50);
        made = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &started);
        if (!made && ::GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!made) {
        ADD_FAILURE() << "cannot start a writer: error " << ::GetLastError();
        return std::nullopt;
    }
    ::CloseHandle(started.hThread);
    Writer writer;
    writer.process.reset(started.hProcess);
    writer.orders = std::move(orders->ours);
    writer.reports = std::move(reports->ours);
    return writer;
}

// Writers started ahead for one folder, on a thread of their own: a process takes longer to start
// under Wine than a writer lives, and several start side by side in the time of one, so the next
// writers start while this one writes and the test checks what it left.
class WritersAhead {
  public:
    explicit WritersAhead(std::string folder)
        : folder_(std::move(folder)), starter_([this] { keep_started(); }) {}
    ~WritersAhead() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        starter_.join();
    }
    WritersAhead(const WritersAhead&) = delete;
    WritersAhead& operator=(const WritersAhead&) = delete;

    const std::string& folder() const { return folder_; }

    // The next writer started; nothing when writers can no longer be started.
    std::optional<Writer> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !started_.empty() || failed_; });
        if (started_.empty()) return std::nullopt;
        Writer writer = std::move(started_.front());
        started_.pop_front();
        changed_.notify_all();
        return writer;
    }

  private:
    static constexpr std::size_t ahead = 3;

    void keep_started() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (started_.size() >= ahead) {
                changed_.wait(lock);
                continue;
            }
            lock.unlock();
            std::optional<Writer> writer = start_writer(folder_);
            lock.lock();
            if (!writer) failed_ = true;
            if (writer) started_.push_back(std::move(*writer));
            changed_.notify_all();
            if (failed_) break;
        }
        started_.clear();
    }

    std::string folder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Writer> started_;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread starter_;  // last: it starts once everything it uses is there
};

std::unique_ptr<WritersAhead> writers_ahead;

std::optional<Writer> next_writer(const std::string& folder) {
    if (!writers_ahead || writers_ahead->folder() != folder) {
        writers_ahead.reset();
        writers_ahead = std::make_unique<WritersAhead>(folder);
    }
    return writers_ahead->next();
}

// Waits until `life` has passed since `start`: a sleep on Windows ends on a whole millisecond at
// best, so it sleeps to a millisecond short of the moment and spins the rest.
void wait_until(std::chrono::steady_clock::time_point start, std::chrono::microseconds life) {
    const auto moment = start + life;
    std::this_thread::sleep_until(moment - std::chrono::milliseconds(1));
    while (std::chrono::steady_clock::now() < moment) {
    }
}

}  // namespace

WritersFolder::WritersFolder() {
    fallback_.emplace();
    path_ = fallback_->path();
}

WritersFolder::~WritersFolder() {
    if (writers_ahead && writers_ahead->folder() == path_) writers_ahead.reset();
}

std::optional<std::string> writers_cannot_start() {
    return std::nullopt;
}

WriterEnd run_writer(const std::string& folder, int first, int rounds, std::chrono::microseconds life,
                     Reported& reported) {
    std::optional<Writer> writer = next_writer(folder);
    if (!writer) return {WriterEnd::other, "not started"};
    const std::string order = std::to_string(first) + " " + std::to_string(rounds) + "\n";
    DWORD written = 0;
    ::WriteFile(writer->orders.get(), order.data(), static_cast<DWORD>(order.size()), &written, nullptr);

    Report r{};
    const auto next_report = [&] {
        auto* into = reinterpret_cast<char*>(&r);
        for (DWORD have = 0; have < sizeof r;) {
            DWORD got = 0;
            if (!::ReadFile(writer->reports.get(), into + have, sizeof r - have, &got, nullptr) || got == 0)
                return false;
            have += got;
        }
        return true;
    };
    const bool ready = next_report() && r.what == 'r';
    if (ready && rounds < 0) {
        wait_until(std::chrono::steady_clock::now(), life);
        ::TerminateProcess(writer->process.get(), killed_code);
    }
    ::WaitForSingleObject(writer->process.get(), INFINITE);
    while (next_report()) reported.take(r);
    DWORD code = 0;
    ::GetExitCodeProcess(writer->process.get(), &code);
    if (!ready) return {WriterEnd::other, "never ready (exit code " + std::to_string(code) + ")"};
    if (code == killed_code) return {WriterEnd::killed, "killed"};
    if (code == writer_done) return {WriterEnd::done, "done"};
    return {WriterEnd::other, "exit code " + std::to_string(code)};
}

}  // namespace kelvara::testing
