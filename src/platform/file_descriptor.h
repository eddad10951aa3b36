#pragma once

// Files read and written through their descriptors, the way every file of the game is: opened
// non-blocking, so that a FIFO or a device put where a file should be cannot hold the game still,
// and refused unless they are regular files.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvara {

// A descriptor owned: closed when it goes out of scope, never twice.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    int release();
    // Closes it now. False when the close itself failed: the last of a write's errors can surface
    // only here, so a writer that cares asks.
    bool close();

  private:
    int fd_ = -1;
};

bool is_regular_file(int fd);

// Writes all of data, however many writes it takes.
bool write_all(int fd, std::string_view data);
// Writes data in one write: a record appended to a shared file lands whole or not at all.
bool write_at_once(int fd, std::string_view data);

// What reading a whole small file found: nothing there; the file; or something that is not a
// regular file of at most the limit, or cannot be read.
enum class Found { nothing, file, other };
// Reads the whole of a regular file of at most `limit` bytes into data (left unspecified unless the
// answer is Found::file). A file that grows while it is read is read to its new end.
Found read_small_file(const std::string& path, std::size_t limit, std::string& data);

}  // namespace kelvara
