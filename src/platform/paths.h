#pragma once

// Where the game's files live: everything is found from the executable's own folder, never from the
// working directory.

#include <string>
#include <string_view>

namespace kelvara {

// Full path of the running executable (from /proc/self/exe); empty when it cannot be read.
std::string executable_path();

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

}  // namespace kelvara

#include <optional>
#include <vector>

namespace kelvara {

// The names in a folder, sorted, without "." and ".."; nullopt when the folder cannot be read or
// holds nothing.
std::optional<std::vector<std::string>> list_folder_entries(const std::string& folder);

}  // namespace kelvara
