#include "platform/picture_files.h"

#include <algorithm>

#include "platform/paths.h"

namespace kelvara {

namespace {

// The names in one folder that could be opened as pictures: what could never be is not offered (a
// FIFO, a folder, a device, a file of gigabytes, a dangling link, a file this player may not read).
std::vector<std::string> picture_names(const std::string& folder) {
    auto names = list_folder_entries(folder).value_or(std::vector<std::string>{});
    std::erase_if(names, [&](const std::string& name) { return !could_be_picture_file(folder + "/" + name); });
    return names;
}

}  // namespace

std::optional<std::vector<std::string>> list_picture_files(const GameFolders& folders, std::string_view folder) {
    std::vector<std::string> names = picture_names(game_file_path(folders.game, folder));
    if (!folders.player_spots.empty() && folder == spots_folder) {
        // The player's entry of a name takes the place of the game's, usable or not, as it does when
        // the picture is opened.
        const auto own_entries = list_folder_entries(folders.player_spots).value_or(std::vector<std::string>{});
        std::erase_if(names, [&](const std::string& name) {
            return std::binary_search(own_entries.begin(), own_entries.end(), name);
        });
        const std::vector<std::string> own = picture_names(folders.player_spots);
        names.insert(names.end(), own.begin(), own.end());
        std::sort(names.begin(), names.end());
    }
    if (names.empty()) return std::nullopt;
    return names;
}

}  // namespace kelvara
