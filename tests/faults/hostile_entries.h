#pragma once

// What each machine can put in the fishing-spot folder that is no picture file of sane size, and the
// odd names its file systems allow there (linux/hostile_entries.cpp, windows/hostile_entries.cpp).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvara::testing {

// Whatever keeps an entry hostile for as long as it is held (a handle another program holds open);
// nothing for most.
using HostileHold = std::shared_ptr<void>;

struct HostileEntry {
    const char* name;
    // Puts the entry at `path` (inside the folder `folder`), replacing whatever is there.
    std::function<HostileHold(const std::string& folder, const std::string& path)> make;
    // False where this process can use it after all (root reads a file nobody may read).
    bool unusable = true;
};

// The hostile entries of this machine; the first two are unusable for every process.
std::vector<HostileEntry> hostile_entries();

// File names a player's file manager allows on this machine but the settings file's lines make
// awkward, beyond those every machine allows.
std::vector<std::string> odd_file_names_of_this_machine();

}  // namespace kelvara::testing
