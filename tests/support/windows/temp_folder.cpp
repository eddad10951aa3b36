// The temporary folders of the tests on Windows: their paths are UTF-8 with '/' between names, as the
// game gives paths, and are turned to UTF-16 for every call.

#include "support/temp_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kelvara::testing {
namespace {

// Converts in two passes, the first only measuring. The length is passed explicitly, so no final
// null is counted and the result has exactly the text's size. Empty text returns early because the
// conversion call treats a length of 0 as an error.
std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    std::wstring result(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), static_cast<int>(result.size()));
    std::replace(result.begin(), result.end(), L'/', L'\\');
    return result;
}

// The way back, measured and filled in the same manner; the backslashes become '/', so path_ has
// the form that file() extends.
std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = static_cast<int>(utf16.size());
    std::string result(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr,
                                                                    0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), static_cast<int>(result.size()),
                        nullptr, nullptr);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

struct HandleClose {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleClose>;

}  // namespace

TempFolder::TempFolder() {
    // Shared by all the folders of this process, and atomic so that two threads cannot draw the
    // same number.
    static std::atomic<unsigned> made{0};
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary path already ends in a backslash. The process id keeps test programs
        // running side by side apart and the counter separates folders within one: process 4120
        // makes kelvara-test-4120-0, then kelvara-test-4120-1. If a name is already taken,
        // creation fails and the next number is tried.
        const std::wstring candidate = std::wstring(temp, length) + L"kelvara-test-" +
                                       std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(made++);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = narrow(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors land in `ignored`, since a destructor must not throw them.
    std::filesystem::remove_all(std::filesystem::path(wide(path_)), ignored);
}

void TempFolder::write(std::string_view name, std::string_view contents) const {
    const std::filesystem::path target(wide(file(name)));
    std::filesystem::create_directories(target.parent_path());
    // An existing file is emptied first, and nobody else can open it until the handle closes at
    // the end of the function.
    const Handle out(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (out.get() == INVALID_HANDLE_VALUE ||
        !WriteFile(out.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) ||
        written != contents.size())
        throw std::runtime_error("cannot write " + file(name));
}

std::string TempFolder::read(std::string_view name) const {
    const Handle in(CreateFileW(wide(file(name)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string contents;
    // A file that cannot be opened reads as empty text, while write() throws on failure.
    if (in.get() == INVALID_HANDLE_VALUE) return contents;
    char buffer[65536];
    // A successful read of 0 bytes marks the end of the file. 100000 bytes arrive as 65536, then
    // 34464, then 0.
    DWORD got = 0;
    while (ReadFile(in.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) contents.append(buffer, got);
    return contents;
}

}  // namespace kelvara::testing
