// The tests' stand-in for the Windows kit's could_be_picture_file, so that the picture reader can be
// tested alone: a file (not a folder) of at most max_picture_file_bytes, asked of the file system.
// The tests may also open the gate to everything, to see that the reader refuses on its own what the
// check would have kept from it (a file swapped between the check and the reading, or a check that
// lets too much through).

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/picture_files.h"

namespace kelvara {

namespace testing {
bool picture_file_check_open = false;
}  // namespace testing

bool could_be_picture_file(const std::string& file) {
    if (testing::picture_file_check_open) return true;
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    const int length = static_cast<int>(file.size());
    std::wstring path(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, file.data(),
                                                                   length, nullptr, 0)),
                      L'\0');
    if (path.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, file.data(), length, path.data(),
                                            static_cast<int>(path.size())) != static_cast<int>(path.size()))
        return false;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const long long size = (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return size <= max_picture_file_bytes;
}

}  // namespace kelvara
