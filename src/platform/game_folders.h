#pragma once

// Where the game's own files are and where each player's records are kept.
//
// A portable game folder (res/ beside the program) and a per-player install keep everything in one
// folder the player can write to: the options and the catch log beside the pictures, as always. An
// install the player cannot write to (a system-wide one, a distribution's package) keeps them in
// the player's own folders, as the system names them (linux/xdg_folders.h on Linux):
//   options      <settings folder>/kelvara.ini
//   catch log    <data folder>/data.kvr
//   own spots    <data folder>/background/     (beside the installed ones)
// Those folders are made when a record is first written there, never by merely reading.

#include <string>
#include <string_view>

namespace kelvara {

struct GameFolders {
    // The game's own files: res/, sound/, locale/ and background/. May be read-only.
    std::string game;
    // The options file and the catch log; an empty path when there is nowhere to keep them.
    std::string settings_file;
    std::string catch_log;
    // The player's own fishing-spot pictures, offered beside the game's background/ (a picture there
    // takes the place of the game's of the same name). Empty when the player adds to background/
    // itself.
    std::string player_spots;
    // True when the records are kept in the player's own folders, which are made when a record is
    // first written there; a game folder is never made.
    bool records_in_player_folders = false;
};

// The game's relative folder of fishing-spot pictures.
inline constexpr std::string_view spots_folder = "background";

// Everything beside the program, as in the portable game folder.
GameFolders folders_beside(std::string_view executable);

// This player's own folders for the records, as the system names them ("…/kelvara" each); an empty
// path where the system names none.
struct PlayerFolders {
    std::string settings;  // for the options file
    std::string data;      // for the catch log and the player's own fishing spots
};

// This player's folders as the running process finds them.
PlayerFolders player_folders_of_process();

// Where this player keeps documents, as the system names the folder (for a file the game hands the
// player, such as an exported journal); empty where it names none.
std::string documents_folder_of_process();

// The folders for the program at `executable`. `installed_game_folder` is where an install keeps
// the game's files, relative to the program's folder ("../share/games/kelvara"); it is used when
// res/ is not beside the program.
GameFolders choose_game_folders(std::string_view executable, std::string_view installed_game_folder,
                                const PlayerFolders& player);

// Readies `file`, one of the records, for writing: false when there is nowhere to keep it; its
// folder (and any missing parent) made with mode 0700 when the records are in the player's folders.
// True does not promise the write will succeed.
bool prepare_record_file(const GameFolders& folders, const std::string& file);

// The file of one of the game's relative names ("res\\rod0.png", "background\\sea.jpg"): the
// player's own spot picture where there is an entry of that name, the game folder's otherwise.
std::string game_file(const GameFolders& folders, std::string_view relative_name);

// The spot dialog's note with the folder it names ("background", in quotes) replaced by the folder
// where this player adds pictures, when that is not the game's own.
std::string note_naming_spot_folder(std::string_view note, const GameFolders& folders);

}  // namespace kelvara
