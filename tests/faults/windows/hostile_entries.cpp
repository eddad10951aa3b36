// A folder named like a picture, a file of gigabytes behind a real picture header, and a picture
// another program holds open sharing nothing (as a copy still under way does).

#include "faults/hostile_entries.h"

#include <windows.h>

#include <filesystem>

#include "faults/fault_tools.h"
#include "platform/windows/wide_paths.h"

namespace kelvara::testing {

namespace {

std::filesystem::path from_utf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

std::vector<HostileEntry> hostile_entries() {
    const auto folder = [](const std::string&, const std::string& path) {
        std::filesystem::create_directory(from_utf8(path));
        return HostileHold();
    };
    const auto gigabytes = [](const std::string&, const std::string& path) {
        // A real picture at its start, then nothing written: reading it through would take gigabytes.
        write_file(path, plain_png(16, 16));
        std::filesystem::resize_file(from_utf8(path), 5ULL << 30);
        return HostileHold();
    };
    const auto held_shut = [](const std::string&, const std::string& path) {
        write_file(path, plain_png(16, 16));
        const HANDLE handle = ::CreateFileW(windows_path(path).value_or(L"").c_str(), GENERIC_READ, 0,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return HostileHold();
        return HostileHold(handle, [](void* held) { ::CloseHandle(held); });
    };
    return {
        {"folder.jpg", folder},
        {"huge.png", gigabytes},
        {"copying.png", held_shut},
    };
}

std::vector<std::string> odd_file_names_of_this_machine() {
    return {"%APPDATA%.png", "KELVAR~1.png"};
}

}  // namespace kelvara::testing
