// Files through POSIX descriptors.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>

#include "platform/file.h"
#include "platform/paths.h"

namespace kelvara {

namespace {

int descriptor_flags(File::Access access) {
    switch (access) {
        case File::Access::reading:
            return O_RDONLY;
        case File::Access::appending:
            return O_RDWR | O_APPEND | O_CREAT;
        case File::Access::emptying:
            return O_WRONLY | O_TRUNC | O_CREAT;
        case File::Access::creating:
            return O_WRONLY | O_CREAT;
    }
    return O_RDONLY;
}

// Retries a call that a signal interrupted before it did anything.
template <typename Call>
auto uninterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

}  // namespace

File File::open(const std::string& path, Access access) {
    const int fd = ::open(path.c_str(), descriptor_flags(access) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    File file(fd);
    file.missing_ = fd < 0 && errno == ENOENT;
    return file;
}

bool File::close() {
    if (!is_open()) return true;
    const int fd = static_cast<int>(handle_);
    handle_ = no_handle;
    // Linux frees the descriptor even when close reports an error, so it is never tried again.
    return ::close(fd) == 0;
}

bool File::is_regular_file() const {
    struct stat info {};
    return is_open() && ::fstat(static_cast<int>(handle_), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileOffset> File::size() const {
    struct stat info {};
    if (!is_open() || ::fstat(static_cast<int>(handle_), &info) != 0 || info.st_size < 0) return std::nullopt;
    return static_cast<FileOffset>(info.st_size);
}

std::optional<std::size_t> File::read(std::span<char> into) {
    if (!is_open()) return std::nullopt;
    const ssize_t got =
        uninterrupted([&] { return ::read(static_cast<int>(handle_), into.data(), into.size()); });
    if (got < 0) return std::nullopt;
    return static_cast<std::size_t>(got);
}

std::optional<std::size_t> File::read_at(FileOffset offset, std::span<char> into) const {
    if (!is_open() || offset > static_cast<FileOffset>(std::numeric_limits<off_t>::max()))
        return std::nullopt;
    const ssize_t got = uninterrupted([&] {
        return ::pread(static_cast<int>(handle_), into.data(), into.size(), static_cast<off_t>(offset));
    });
    if (got < 0) return std::nullopt;
    return static_cast<std::size_t>(got);
}

bool File::write_all(std::string_view data) {
    while (!data.empty()) {
        const ssize_t n =
            uninterrupted([&] { return ::write(static_cast<int>(handle_), data.data(), data.size()); });
        if (n < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool File::write_at_once(std::string_view data) {
    const ssize_t written =
        uninterrupted([&] { return ::write(static_cast<int>(handle_), data.data(), data.size()); });
    return written == static_cast<ssize_t>(data.size());
}

bool File::truncate(FileOffset size) {
    return size <= static_cast<FileOffset>(std::numeric_limits<off_t>::max()) &&
           ::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) == 0;
}

bool File::sync() {
    return ::fsync(static_cast<int>(handle_)) == 0;
}

// --- whole files replaced ---

namespace {

// The new file is written without a name (O_TMPFILE) and named only once it is whole and synced,
// just before it is renamed over the old one: a program killed while it writes leaves nothing behind
// (only one killed in the moment between the naming and the rename leaves a file, named after its
// process). Nothing when the folder's file system cannot do this.
std::optional<bool> replace_through_unnamed_file(const std::string& path, std::string_view data,
                                                 mode_t mode) {
    const int fd = ::open(folder_of(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    File file = File::adopt(fd);
    if (::fchmod(fd, mode) != 0 || !file.write_all(data) || !file.sync()) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    static std::atomic<unsigned> attempt = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        if (::rename(temp.c_str(), path.c_str()) == 0) return true;
        ::unlink(temp.c_str());
        return false;
    }
    return std::nullopt;
}

bool replace_through_named_file(const std::string& path, std::string_view data, mode_t mode) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    File file = File::adopt(fd);
    bool ok = ::fchmod(fd, mode) == 0 && file.write_all(data) && file.sync();
    ok = file.close() && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

bool replace_file_atomically(const std::string& path, std::string_view data) {
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (const std::optional<bool> replaced = replace_through_unnamed_file(path, data, mode)) return *replaced;
    return replace_through_named_file(path, data, mode);
}

void remove_leftover_replacements(const std::string& path) {
    for (const ReplacementLeft& left : replacements_beside(path)) {
        // Only a process that is gone (not one this player may merely not signal) left it for good.
        if (left.writer > std::numeric_limits<pid_t>::max() ||
            ::kill(static_cast<pid_t>(left.writer), 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::lstat(left.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(left.path.c_str());
    }
}

bool may_write_file(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace kelvara
