// The program's own path, the folders and the player's folders, through Win32 and the shell's known
// folders.

#include <windows.h>
// After windows.h, whose types the shell's headers use.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>

#include "platform/game_folders.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/windows/wide_paths.h"

namespace kelvara {

namespace {

struct FindClose {
    void operator()(HANDLE search) const { ::FindClose(search); }
};

struct CoTaskFree {
    void operator()(wchar_t* text) const { ::CoTaskMemFree(text); }
};

std::optional<std::string> known_folder(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found);
    const std::unique_ptr<wchar_t, CoTaskFree> owned(found);
    if (FAILED(result) || !found) return std::nullopt;
    return game_path(found);
}

// Whether `folder` is `base` or lies inside it; both as the game keeps paths, compared without
// regard to case as Windows compares names.
bool inside(const std::string& folder, const std::string& base) {
    if (base.empty() || folder.size() < base.size()) return false;
    const auto same = [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    };
    if (!std::equal(base.begin(), base.end(), folder.begin(), same)) return false;
    return folder.size() == base.size() || folder[base.size()] == '/' || base.back() == '/';
}

// A folder a program is installed in. Windows keeps other players and programs that do not run as
// administrator from writing there, but a game that runs where that is not enforced (or as an
// administrator) must still keep each player's records in their own folder.
bool installed_programs_folder(const std::string& folder) {
    const std::optional<std::wstring> wide = windows_path(folder);
    if (!wide) return false;
    // The long form, so that a short 8.3 name of Program Files is seen for what it is.
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length = ::GetLongPathNameW(wide->c_str(), full.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return true;
    full.resize(length);
    const std::optional<std::string> path = game_path(full);
    if (!path) return true;
    for (const KNOWNFOLDERID* id :
         {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_ProgramFilesX64})
        if (const std::optional<std::string> programs = known_folder(*id);
            programs && inside(*path, *programs))
            return true;
    return false;
}

// The server or the share of a network path (\\server, \\server\share): neither is a folder that
// can be made, and both are there whenever a folder on the share is. A player's %APPDATA% is on one
// where the network keeps profiles.
bool server_or_share(std::wstring_view path) {
    if (path.size() < 3 || path[0] != L'\\' || path[1] != L'\\') return false;
    const std::wstring_view rest = path.substr(2);
    const std::size_t server_end = rest.find(L'\\');
    return server_end == std::wstring_view::npos || rest.find(L'\\', server_end + 1) == std::wstring_view::npos;
}

}  // namespace

bool could_be_picture_file(const std::string& file) {
    const std::optional<std::wstring> wide = windows_path(file);
    if (!wide) return false;
    // Opened for reading and closed unread: links are followed and the access list asked.
    const HANDLE handle = ::CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK &&
                         ::GetFileInformationByHandle(handle, &info) &&
                         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
    ::CloseHandle(handle);
    const long long size = (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return regular && size <= max_picture_file_bytes;
}

std::string executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return game_path(buffer).value_or(std::string());
        }
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::vector<std::string>> list_folder_entries(const std::string& folder) {
    std::optional<std::wstring> pattern = windows_path(folder);
    if (!pattern) return std::nullopt;
    *pattern += L"\\*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::unique_ptr<void, FindClose> closer(search);
    std::vector<std::string> names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // A name that is not valid UTF-16 cannot be given back to the game; it is left out.
        if (std::optional<std::string> utf8 = utf8_text(name)) names.push_back(std::move(*utf8));
    } while (::FindNextFileW(search, &found));
    if (names.empty()) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

bool is_folder(const std::string& path) {
    const std::optional<std::wstring> wide = windows_path(path);
    if (!wide) return false;
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool entry_exists(const std::string& path) {
    const std::optional<std::wstring> wide = windows_path(path);
    return wide && ::GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool folder_is_writable(const std::string& folder) {
    if (!is_folder(folder) || installed_programs_folder(folder)) return false;
    // The folder's access list and a read-only medium both answer a file made there and removed.
    const std::optional<std::wstring> probe =
        windows_path(folder + "/.kelvara-" + std::to_string(::GetCurrentProcessId()) + ".tmp");
    if (!probe) return false;
    const HANDLE handle =
        ::CreateFileW(probe->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(handle);
    return true;
}

bool make_private_folder(const std::string& path) {
    // A folder under the player's profile is private to them by the access list it inherits.
    const std::optional<std::wstring> wide = windows_path(path);
    if (!wide) return false;
    if (server_or_share(*wide)) return true;
    if (::CreateDirectoryW(wide->c_str(), nullptr)) return true;
    const DWORD error = ::GetLastError();
    // A drive ("C:") is there already, whatever CreateDirectory says of it.
    return error == ERROR_ALREADY_EXISTS || ::GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string documents_folder_of_process() {
    return known_folder(FOLDERID_Documents).value_or(std::string());
}

PlayerFolders player_folders_of_process() {
    // %APPDATA%\Kelvara keeps the options, the catch log and the player's own spots together.
    const std::optional<std::string> roaming = known_folder(FOLDERID_RoamingAppData);
    if (!roaming) return {};
    const std::string records = *roaming + "/Kelvara";
    return PlayerFolders{records, records};
}

}  // namespace kelvara
