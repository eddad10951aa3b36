// Files through POSIX descriptors. How a file is made durable (synced, replaced whole, its
// leftovers removed) is the machine's own: linux/posix_durable.cpp on Linux.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/file.h"
#include "platform/paths.h"

namespace kelvara {

namespace {

// The appending mode is opened for reading too, so one descriptor can serve read_at, while
// O_APPEND makes every write land at the current end. Only the emptying mode discards what a file
// held: the creating mode has neither O_TRUNC nor O_EXCL, so an existing file opens with its
// contents kept.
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
        // Zero and short counts are passed on as results; only a failure with EINTR goes round
        // again.
        if (result >= 0 || errno != EINTR) return result;
    }
}

}  // namespace

File File::open(const std::string& path, Access access) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no other end, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), descriptor_flags(access) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    File file(fd);
    // Other failures, such as a refused permission, leave this false, so a file that can't be
    // opened is not mistaken for an absent one.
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
    // The offset is unsigned and off_t is signed, so a larger value must be refused before the
    // cast.
    if (!is_open() || offset > static_cast<FileOffset>(std::numeric_limits<off_t>::max()))
        return std::nullopt;
    const ssize_t got = uninterrupted([&] {
        return ::pread(static_cast<int>(handle_), into.data(), into.size(), static_cast<off_t>(offset));
    });
    if (got < 0) return std::nullopt;
    return static_cast<std::size_t>(got);
}

bool File::write_all(std::string_view data) {
    // A write may take only part: of 10 bytes, 4 may go first and the loop then offers the other
    // 6. After a failure the earlier parts stay in the file.
    while (!data.empty()) {
        const ssize_t n =
            uninterrupted([&] { return ::write(static_cast<int>(handle_), data.data(), data.size()); });
        if (n < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a single successful write and never sends a remainder, so a short write counts as failure
// although its bytes are already in the file.
bool File::write_at_once(std::string_view data) {
    const ssize_t written =
        uninterrupted([&] { return ::write(static_cast<int>(handle_), data.data(), data.size()); });
    return written == static_cast<ssize_t>(data.size());
}

bool File::truncate(FileOffset size) {
    return size <= static_cast<FileOffset>(std::numeric_limits<off_t>::max()) &&
           ::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) == 0;
}

bool may_write_file(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace kelvara
