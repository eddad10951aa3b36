// A FIFO, a folder named like a picture, links to endless devices or to a FIFO, a sparse file of
// gigabytes behind a real picture header, a dangling link, a file nobody may read.

#include "faults/hostile_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "faults/fault_tools.h"
#include "faults/linux/posix_faults.h"

namespace kelvara::testing {

std::vector<HostileEntry> hostile_entries() {
    const auto fifo = [](const std::string&, const std::string& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
        return HostileHold();
    };
    const auto folder = [](const std::string&, const std::string& path) {
        std::filesystem::create_directory(path);
        return HostileHold();
    };
    const auto link_to = [](const char* target) {
        return [target](const std::string&, const std::string& path) {
            std::filesystem::create_symlink(target, path);
            return HostileHold();
        };
    };
    const auto link_to_fifo = [](const std::string& root, const std::string& path) {
        ::mkfifo((root + "/background-pipe").c_str(), 0644);
        std::filesystem::create_symlink(root + "/background-pipe", path);
        return HostileHold();
    };
    const auto sparse_gigabytes = [](const std::string&, const std::string& path) {
        // A real picture at its start, then holes: reading it through would take gigabytes.
        write_file(path, plain_png(16, 16));
        EXPECT_EQ(::truncate(path.c_str(), 5LL << 30), 0);
        return HostileHold();
    };
    const auto dangling_link = [](const std::string& root, const std::string& path) {
        std::filesystem::create_symlink(root + "/gone.png", path);
        return HostileHold();
    };
    const auto unreadable = [](const std::string&, const std::string& path) {
        write_file(path, plain_png(16, 16));
        ::chmod(path.c_str(), 0);
        return HostileHold();
    };
    return {
        {"fifo.png", fifo},
        {"folder.jpg", folder},
        {"zero.png", link_to("/dev/zero")},
        {"noise.jpg", link_to("/dev/urandom")},
        {"pipe.bmp", link_to_fifo},
        {"huge.png", sparse_gigabytes},
        {"dangling.png", dangling_link},
        // Root reads a file nobody may read.
        {"locked.png", unreadable, permissions_bind()},
    };
}

std::vector<std::string> odd_file_names_of_this_machine() {
    return {"trailing space.png ", "\xff\xfe not UTF-8.png", "\"quoted\".png"};
}

}  // namespace kelvara::testing
