#pragma once

// Which files the game offers as pictures, decided from the file system alone: nothing is opened or
// decoded here, so a kit that draws nothing lists the fishing spots as the kits that draw do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_folders.h"

namespace kelvara {

// A picture file is at most this long: no picture of the game comes near.
constexpr long long max_picture_file_bytes = 64LL * 1024 * 1024;
// Whether a file could be a picture at all: a regular file (links followed) of at most
// max_picture_file_bytes that this process may read. Nothing of it is read.
bool could_be_picture_file(const std::string& file);

// The names in a folder of the game folder ("background") that could be opened as pictures, the
// player's own spot pictures among them (an entry of theirs takes the place of the game's of that
// name), sorted; nullopt when the folders cannot be read or hold none.
std::optional<std::vector<std::string>> list_picture_files(const GameFolders& folders, std::string_view folder);

}  // namespace kelvara
