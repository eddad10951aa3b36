/*
 * Supplies one process id that is finished with and one that is alive: the first from a command
 * shell started to exit at once and waited for, the second from the test's own process.
 */
#include "support/processes.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace kelvara::testing {

long long a_gone_process() {
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    // On success the length leaves out the final null; MAX_PATH or more means that the buffer was
    // too small.
    if (length == 0 || length >= MAX_PATH) throw std::runtime_error("no system folder");
    const std::wstring program = std::wstring(system, length) + L"\\cmd.exe";
    // CreateProcessW may write into the command line, so it needs a buffer that can be changed.
    std::wstring command = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process))
        throw std::runtime_error("cannot start a process");
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

long long a_running_process() {
    return ::GetCurrentProcessId();
}

}  // namespace kelvara::testing
