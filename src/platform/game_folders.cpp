#include "platform/game_folders.h"

#include <filesystem>

#include "platform/paths.h"

namespace kelvara {

namespace {

constexpr std::string_view settings_name = "kelvara.ini";
constexpr std::string_view catch_log_name = "data.kvr";

std::string in_folder(const std::string& folder, std::string_view name) {
    return folder.empty() ? std::string() : folder + "/" + std::string(name);
}

}  // namespace

GameFolders folders_beside(std::string_view executable) {
    return GameFolders{folder_of(executable), settings_file_for(executable),
                       beside_executable(executable, catch_log_name), {}};
}

GameFolders choose_game_folders(std::string_view executable, std::string_view installed_game_folder,
                                const PlayerFolders& player) {
    const std::string program_folder = folder_of(executable);
    std::string game = program_folder;
    if (!is_folder(program_folder + "/res")) {
        // With '/' between folders on every machine, as the game writes its paths.
        const std::filesystem::path unresolved(program_folder + "/" + std::string(installed_game_folder));
        const std::string installed = unresolved.lexically_normal().generic_string();
        if (is_folder(installed + "/res")) game = installed;
    }
    // A game folder the player can write to keeps the records beside the pictures, as it always has.
    if (folder_is_writable(game)) {
        const std::string_view program = executable.substr(executable.rfind('/') + 1);
        return GameFolders{game, settings_file_for(game + "/" + std::string(program.empty() ? "kelvara" : program)),
                           game + "/" + std::string(catch_log_name), {}};
    }
    return GameFolders{game, in_folder(player.settings, settings_name),
                       in_folder(player.data, catch_log_name), in_folder(player.data, spots_folder), true};
}

bool prepare_record_file(const GameFolders& folders, const std::string& file) {
    if (file.empty()) return false;
    const std::string folder = folder_of(file);
    if (!folders.records_in_player_folders || is_folder(folder)) return true;
    // Each missing folder on the way is made in turn, private to this player.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!make_private_folder(part)) return false;
        if (slash == std::string::npos) break;
    }
    return is_folder(folder);
}

std::string game_file(const GameFolders& folders, std::string_view relative_name) {
    if (!folders.player_spots.empty() && relative_name.size() > spots_folder.size() &&
        relative_name.starts_with(spots_folder) &&
        (relative_name[spots_folder.size()] == '\\' || relative_name[spots_folder.size()] == '/')) {
        // Any entry of the name counts, so a player's unusable file never shows the game's under it.
        const std::string own = game_file_path(folders.player_spots, relative_name.substr(spots_folder.size() + 1));
        if (entry_exists(own)) return own;
    }
    return game_file_path(folders.game, relative_name);
}

std::string note_naming_spot_folder(std::string_view note, const GameFolders& folders) {
    std::string text(note);
    if (folders.player_spots.empty()) return text;
    const std::string quoted = "\"" + std::string(spots_folder) + "\"";
    if (const auto at = text.find(quoted); at != std::string::npos)
        text.replace(at, quoted.size(), "\"" + folders.player_spots + "\"");
    return text;
}

}  // namespace kelvara
