/*
 * Owns POSIX descriptors and does whole-buffer reads and writes over them. Ownership moves by
 * release(), which leaves -1 behind, and close() goes through it too, so a descriptor has one
 * closer. The free functions borrow a raw descriptor and leave it open, while read_small_file
 * opens its own and closes it on return.
 */
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kelvara {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool FileDescriptor::close() {
    if (fd_ < 0) return true;
    // Linux frees the descriptor even when close reports an error, so it is never tried again.
    return ::close(release()) == 0;
}

bool is_regular_file(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool write_at_once(int fd, std::string_view data) {
    ssize_t written = 0;
    do {
        written = ::write(fd, data.data(), data.size());
    } while (written < 0 && errno == EINTR);
    // A short write returns false, but the bytes it wrote stay in the file.
    return written == static_cast<ssize_t>(data.size());
}

Found read_small_file(const std::string& path, std::size_t limit, std::string& data) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.is_open()) return errno == ENOENT ? Found::nothing : Found::other;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::size_t>(info.st_size) > limit)
        return Found::other;
    // One byte more than the file holds, to see it grew while it was read.
    data.assign(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        // With limit 100 and 10 bytes at fstat, the buffer grows 11, 22, 44, 88, 101. The size
        // check below returns before 101 is full, so read never gets a zero length, which would
        // look like the end.
        if (size == data.size()) data.resize(std::min(data.size() * 2, limit + 1));
        const ssize_t got = ::read(fd.get(), data.data() + size, data.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Found::other;
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size > limit) return Found::other;
    }
    data.resize(size);
    return Found::file;
}

}  // namespace kelvara
