// Files made durable on a POSIX file system: synced to the disk, replaced whole through a
// temporary file renamed over the old one, and the temporary files of writers that are gone removed.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <optional>

#include "platform/file.h"
#include "platform/paths.h"

namespace kelvara {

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

}  // namespace kelvara
