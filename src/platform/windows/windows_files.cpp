// Files through Win32 handles, with UTF-16 paths.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/windows/wide_paths.h"

namespace kelvara {

namespace {

HANDLE native(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Others may read, write, rename and delete a file the game holds open, as on Linux: a catch log
// being read never stops the options file from being replaced beside it.
constexpr DWORD share_everything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct OpenMode {
    DWORD access;
    DWORD disposition;
};

OpenMode open_mode(File::Access access) {
    switch (access) {
        case File::Access::reading:
            return {GENERIC_READ, OPEN_EXISTING};
        case File::Access::appending:
            return {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS};
        case File::Access::emptying:
            return {GENERIC_WRITE, OPEN_ALWAYS};
        case File::Access::creating:
            return {GENERIC_WRITE, OPEN_ALWAYS};
    }
    return {GENERIC_READ, OPEN_EXISTING};
}

bool missing_error(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// One WriteFile, at the end of the file for a file opened for appending: Windows then moves to the
// end and writes as one step, as O_APPEND does.
std::optional<DWORD> write_once(HANDLE handle, std::string_view data, bool at_end) {
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(data.size(), MAXDWORD));
    DWORD written = 0;
    OVERLAPPED end{};
    end.Offset = end.OffsetHigh = MAXDWORD;
    if (!::WriteFile(handle, data.data(), length, &written, at_end ? &end : nullptr)) return std::nullopt;
    return written;
}

// Renames the new file over the old one. A program that opened the old file without letting others
// delete it (a virus scanner, the search indexer, a backup) holds the rename off for a moment: it
// is tried again for a while before the replacement counts as failed.
bool rename_over(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 20) return false;
        ::Sleep(10);
    }
}

}  // namespace

File File::open(const std::string& path, Access access) {
    File file;
    const std::optional<std::wstring> wide = windows_path(path);
    if (!wide) return file;
    const OpenMode mode = open_mode(access);
    const HANDLE handle = ::CreateFileW(wide->c_str(), mode.access, share_everything, nullptr,
                                        mode.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        file.missing_ = missing_error(::GetLastError());
        return file;
    }
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    file.appending_ = access == Access::appending;
    // Only a regular file is emptied: anything else is left alone for the caller to refuse.
    if (access == Access::emptying && file.is_regular_file() && !file.truncate(0)) return File();
    return file;
}

bool File::close() {
    if (!is_open()) return true;
    const HANDLE handle = native(handle_);
    handle_ = no_handle;
    return ::CloseHandle(handle) != 0;
}

bool File::is_regular_file() const {
    if (!is_open() || ::GetFileType(native(handle_)) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(native(handle_), &info) &&
           !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::optional<FileOffset> File::size() const {
    LARGE_INTEGER size{};
    if (!is_open() || !::GetFileSizeEx(native(handle_), &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<FileOffset>(size.QuadPart);
}

std::optional<std::size_t> File::read(std::span<char> into) {
    if (!is_open()) return std::nullopt;
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(into.size(), MAXDWORD));
    DWORD got = 0;
    if (!::ReadFile(native(handle_), into.data(), length, &got, nullptr)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
        return std::nullopt;
    }
    return got;
}

std::optional<std::size_t> File::read_at(FileOffset offset, std::span<char> into) const {
    if (!is_open() || offset > static_cast<FileOffset>(LLONG_MAX)) return std::nullopt;
    const HANDLE handle = native(handle_);
    // A read at an offset moves a synchronous handle's position; it is put back, as pread leaves it.
    LARGE_INTEGER zero{}, position{};
    if (!::SetFilePointerEx(handle, zero, &position, FILE_CURRENT)) return std::nullopt;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(into.size(), MAXDWORD));
    DWORD got = 0;
    const bool ok =
        ::ReadFile(handle, into.data(), length, &got, &at) || ::GetLastError() == ERROR_HANDLE_EOF;
    ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN);
    if (!ok) return std::nullopt;
    return got;
}

bool File::write_all(std::string_view data) {
    while (!data.empty()) {
        const std::optional<DWORD> written = write_once(native(handle_), data, appending_);
        if (!written || *written == 0) return false;
        data.remove_prefix(*written);
    }
    return true;
}

bool File::write_at_once(std::string_view data) {
    if (data.size() > MAXDWORD) return false;
    const std::optional<DWORD> written = write_once(native(handle_), data, appending_);
    return written && *written == data.size();
}

bool File::truncate(FileOffset size) {
    if (!is_open() || size > static_cast<FileOffset>(LLONG_MAX)) return false;
    const HANDLE handle = native(handle_);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    LARGE_INTEGER zero{}, position{};
    if (!::SetFilePointerEx(handle, zero, &position, FILE_CURRENT)) return false;
    const bool ok = ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
    // As ftruncate, the position stays where it was.
    ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN);
    return ok;
}

bool File::sync() {
    return ::FlushFileBuffers(native(handle_)) != 0;
}

// --- whole files replaced ---

// The new file is written beside the old one under a name that tells which process wrote it, flushed
// to the disk, and renamed over the old one in one step. A program killed while it writes leaves
// that file behind, which the next start removes.
bool replace_file_atomically(const std::string& path, std::string_view data) {
    const std::optional<std::wstring> target = windows_path(path);
    if (!target) return false;
    static std::atomic<unsigned> attempt = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const std::string temp =
            path + "." + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++attempt);
        const std::optional<std::wstring> wide_temp = windows_path(temp);
        if (!wide_temp) return false;
        const HANDLE handle = ::CreateFileW(wide_temp->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        File file = File::adopt(reinterpret_cast<std::intptr_t>(handle));
        bool ok = file.write_all(data) && file.sync();
        ok = file.close() && ok;
        if (ok && rename_over(*wide_temp, *target)) return true;
        ::DeleteFileW(wide_temp->c_str());
        return false;
    }
    return false;
}

namespace {

// Whether the process of this id runs and may have written a file last written at `written`. Windows
// gives the id of a process that ended to the next one soon: a process made after the file was last
// written is not its writer.
bool may_be_writing(DWORD id, const FILETIME& written) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    // One that this player may not look at may be writing; one that is not there is not.
    if (!process) return ::GetLastError() != ERROR_INVALID_PARAMETER;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    FILETIME created{}, exited{}, kernel{}, user{};
    const bool made_since = ::GetProcessTimes(process, &created, &exited, &kernel, &user) &&
                            ::CompareFileTime(&created, &written) > 0;
    ::CloseHandle(process);
    return running && !made_since;
}

}  // namespace

void remove_leftover_replacements(const std::string& path) {
    for (const ReplacementLeft& left : replacements_beside(path)) {
        if (left.writer > MAXDWORD) continue;
        const std::optional<std::wstring> leftover = windows_path(left.path);
        WIN32_FILE_ATTRIBUTE_DATA found{};
        if (!leftover || !::GetFileAttributesExW(leftover->c_str(), GetFileExInfoStandard, &found) ||
            (found.dwFileAttributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
            continue;
        // Only a process that is gone left it for good.
        if (!may_be_writing(static_cast<DWORD>(left.writer), found.ftLastWriteTime))
            ::DeleteFileW(leftover->c_str());
    }
}

bool may_write_file(const std::string& path) {
    const std::optional<std::wstring> wide = windows_path(path);
    if (!wide) return false;
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    // Opening it for writing, and nothing more, asks the file's access list.
    const HANDLE handle =
        ::CreateFileW(wide->c_str(), GENERIC_WRITE, share_everything, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
}

}  // namespace kelvara
