#pragma once

// Files as the game reads and writes them, on any machine. Every open is non-blocking, so that a FIFO
// or a device put where a file should be cannot hold the game still, and is never inherited by a
// program the game starts; a caller that reads or writes records asks is_regular_file() and refuses
// anything else. Each machine defines these in its own folder (linux/posix_files.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

// A byte position in a file, or a file's length.
using FileOffset = std::uint64_t;

// An open file, closed when it goes out of scope, never twice.
class File {
  public:
    enum class Access {
        reading,    // an existing file, read from its start
        appending,  // read anywhere, every write lands at the end; made empty when missing
        emptying,   // written from empty; made when missing
        creating,   // made empty when missing, left as it is when there
    };
    // A file made by one of these gets the usual read-write permissions for its owner, readable by
    // others (as the system's defaults let it).
    static File open(const std::string& path, Access access);
    // Takes charge of a handle the machine's own code opened some other way (a file with no name yet).
    static File adopt(std::intptr_t native_handle) { return File(native_handle); }

    File() = default;
    ~File() { close(); }
    File(File&& other) noexcept
        : handle_(other.handle_), missing_(other.missing_), appending_(other.appending_) {
        other.handle_ = no_handle;
    }
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_;
            missing_ = other.missing_;
            appending_ = other.appending_;
            other.handle_ = no_handle;
        }
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool is_open() const { return handle_ != no_handle; }
    // After an open that failed: whether nothing of that name was there.
    bool was_missing() const { return missing_; }

    // Closes it now. False when the close itself failed: the last of a write's errors can surface
    // only here, so a writer that cares asks.
    bool close();

    bool is_regular_file() const;
    std::optional<FileOffset> size() const;

    // Reads what is there, up to the span's size, from the current position (read) or from `offset`
    // without moving it (read_at). 0 at the end of the file; nothing on an error.
    std::optional<std::size_t> read(std::span<char> into);
    std::optional<std::size_t> read_at(FileOffset offset, std::span<char> into) const;

    // Writes all of data, however many writes it takes.
    bool write_all(std::string_view data);
    // Writes data in one write: a record appended to a shared file lands whole or not at all.
    bool write_at_once(std::string_view data);

    bool truncate(FileOffset size);
    // Returns once what was written is on the disk.
    bool sync();

  private:
    // The machine's own handle, kept as an integer wide enough for a descriptor or a HANDLE; -1 is
    // neither's open file.
    static constexpr std::intptr_t no_handle = -1;
    explicit File(std::intptr_t handle) : handle_(handle) {}

    std::intptr_t handle_ = no_handle;
    bool missing_ = false;
    // Opened for appending: a machine whose handle does not itself send writes to the end sends them.
    bool appending_ = false;
};

// What reading a whole small file found: nothing there; the file; or something that is not a
// regular file of at most the limit, or cannot be read.
enum class Found { nothing, file, other };
// Reads the whole of a regular file of at most `limit` bytes into data (left unspecified unless the
// answer is Found::file). A file that grows while it is read is read to its new end.
Found read_small_file(const std::string& path, std::size_t limit, std::string& data);

// Whole files replaced so that a crash or a kill at any moment leaves either the old file or the new
// one, never a part. The new file keeps the old one's permissions, or gets the usual ones when there
// was none. False when the file was not replaced; the old one is then as it was.
bool replace_file_atomically(const std::string& path, std::string_view data);
// Removes what replacements of the file by processes that no longer run left behind. A live
// process's (a replacement under way) and anything that is not a regular file are left alone.
void remove_leftover_replacements(const std::string& path);

// A replacement under way is named "<file name>.<process id>-<n>" beside the file, on every machine.
struct ReplacementLeft {
    std::string path;
    long long writer;  // the id of the process that wrote it
};
// What such replacements of the file lie beside it, whoever wrote them; each machine's
// remove_leftover_replacements decides which of them are left for good.
std::vector<ReplacementLeft> replacements_beside(const std::string& path);

// Whether this player may write into the existing file at `path`.
bool may_write_file(const std::string& path);

}  // namespace kelvara
