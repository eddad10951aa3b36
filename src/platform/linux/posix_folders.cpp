// The program's own path and the folders, through POSIX calls and Linux's /proc.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include "platform/paths.h"
#include "platform/picture_files.h"

namespace kelvara {

// Follows links, so a link to a picture passes. The regular-file test keeps pipes and devices from
// the reader, which could block on opening them.
bool could_be_picture_file(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_size <= max_picture_file_bytes && ::access(file.c_str(), R_OK) == 0;
}

std::string executable_path() {
    std::array<char, 4096> buffer{};
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    // readlink adds no closing zero, so the returned length alone sets where the path ends.
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<std::vector<std::string>> list_folder_entries(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    // An empty folder gives the same answer as one that cannot be opened.
    if (names.empty()) return std::nullopt;
    // readdir gives no set order; sorting by bytes makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat does not follow links, so a dangling link still counts as existing.
bool entry_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool folder_is_writable(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // access() sees read-only mounts and access lists; root passes it whatever the bits say.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    // For root any write bit will do: mode 0755 passes, 0555 does not.
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return true;
}

bool make_private_folder(const std::string& path) {
    // A folder already there keeps its mode; missing parents are not made.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace kelvara
