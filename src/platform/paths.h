#pragma once

// Where the game's files live: everything is found from the executable's own folder, never from the
// working directory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

// The folder part of a path, without the trailing separator ("/a/b/kelvara" → "/a/b").
std::string folder_of(std::string_view path);

// The settings file beside the executable: its path with ".ini" appended when the file name has no
// extension ("kelvara" → "kelvara.ini"), its extension replaced otherwise ("game.exe" → "game.ini").
std::string settings_file_for(std::string_view executable);

// A file beside the executable: its file name replaced by `name`.
std::string beside_executable(std::string_view executable, std::string_view name);

// Maps one of the game's relative names ("res\\rod0.png", "background\\sea.jpg") to a path inside the
// game folder, turning the backslash separators into the system's.
std::string game_file_path(std::string_view game_folder, std::string_view relative_name);

// What the system tells about the program and the folders; each machine defines these in its own
// folder (linux/posix_folders.cpp).

// Full path of the running executable; empty when it cannot be found.
std::string executable_path();

// The names in a folder, sorted, without "." and ".."; nullopt when the folder cannot be read or
// holds nothing.
std::optional<std::vector<std::string>> list_folder_entries(const std::string& folder);

bool is_folder(const std::string& path);
// Whether anything at all has this name: a file, a folder, a dangling link, a FIFO.
bool entry_exists(const std::string& path);

// True when this player may write in the folder by its permission bits (root included: a folder
// made read-only is not written into), on a file system mounted for writing.
bool folder_is_writable(const std::string& folder);

// Makes one folder, private to this player. True when it was made or something of that name is
// there already (the caller sees whether that is a folder).
bool make_private_folder(const std::string& path);

}  // namespace kelvara
